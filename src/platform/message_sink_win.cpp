/*
 * Shows an ownerless MessageBoxW for each call, through one function-local static sink created on
 * first use.
 */
#include "platform/message_sink.h"

namespace wq {
namespace {

class OwnerlessMessageBoxSink final : public MessageSink {
  public:
    void Show(const std::wstring& text, const std::wstring& caption, UINT icon) override {
        MessageBoxW(nullptr, text.c_str(), caption.c_str(), icon | MB_OK);
    }
};

}  // namespace

MessageSink& OwnerlessMessageBox() {
    static OwnerlessMessageBoxSink sink;
    return sink;
}

}  // namespace wq
