// Base of the program's windows. The C++ object is bound to its window on
// WM_NCCREATE and unbound on WM_NCDESTROY. An error that escapes a handler is
// shown through the error report; the handler is abandoned and the message loop
// goes on.
#pragma once

#include <windows.h>

#include <string>

#include "core/config/main_form_geometry.h"
#include "platform/error_report.h"

namespace wq::ui {

struct WindowClass {
    const wchar_t* name = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HBRUSH background = nullptr;
};

class Window {
  public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Destroying the object destroys a window still open, without calling the
    // derived handlers: owners call Destroy first when those must run.
    virtual ~Window();

    HWND Handle() const { return hwnd_; }
    void Destroy();

    // The bounds of the window as it is when neither minimised nor maximised.
    FormBounds RestoredBounds() const;

  protected:
    explicit Window(ErrorReport& errors) : errors_(errors) {}

    // Registers the class for this module once; later calls do nothing.
    static void Register(const WindowClass& windowClass);
    bool CreateFrame(const wchar_t* className, const wchar_t* title, DWORD style, DWORD exStyle,
                     HWND owner);

    // Each case unpacks the message and calls a named handler.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    ErrorReport& errors_;
};

// The text of a window or control, whole.
std::wstring TextOf(HWND window);

// Answers the messages other threads have sent to this thread's windows.
// Broadcasts among them wait until every top-level window has answered, so a
// long stretch of work before the message loop runs answers them on the way.
void AnswerSentMessages();

}  // namespace wq::ui
