// What the user sees when an error escapes an event handler: the handler is
// abandoned, the error is shown, and the program goes on.
#pragma once

#include <string>

namespace wq {

class ErrorReport {
  public:
    virtual ~ErrorReport() = default;
    virtual void Show(const std::wstring& text) = 0;
};

// The platform's default report: a message box with an error icon.
class MessageBoxErrorReport final : public ErrorReport {
  public:
    explicit MessageBoxErrorReport(std::wstring caption) : caption_(std::move(caption)) {}
    void Show(const std::wstring& text) override;

  private:
    std::wstring caption_;
};

// The text of the exception being handled; call only inside a catch block.
std::wstring DescribeCurrentException();

// Runs an event handler; an error that escapes it is shown through `errors`
// and goes no further, so none unwinds through the window system's frames.
template <class Handler>
void RunReportingErrors(ErrorReport& errors, Handler&& handler) {
    try {
        handler();
    } catch (...) {
        errors.Show(DescribeCurrentException());
    }
}

}  // namespace wq
