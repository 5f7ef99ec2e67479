// Message boxes with no owner, behind a small interface so that the callers'
// tests can record what would have been shown.
#pragma once

#include <windows.h>

#include <string>

namespace wq {

class MessageSink {
  public:
    virtual ~MessageSink() = default;
    // `icon` is one MB_ICON flag.
    virtual void Show(const std::wstring& text, const std::wstring& caption, UINT icon) = 0;
};

// MessageBoxW with no owner and an OK button; it keeps no state, so one serves every caller.
MessageSink& OwnerlessMessageBox();

}  // namespace wq
