// A control whose messages a C++ handler sees first: the control is
// subclassed (SetWindowSubclass) for the object's lifetime, and what the
// handler leaves goes on to the control's own procedure. A handler that
// failed is done with its message, as if it had handled it; the error is
// shown through the report.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/error_report.h"

namespace wq::ui {

class ControlSubclass {
  public:
    // True when the handler took the message.
    using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;

    ControlSubclass(ErrorReport& errors, Handler handler)
        : errors_(errors), handler_(std::move(handler)) {}
    ~ControlSubclass();
    ControlSubclass(const ControlSubclass&) = delete;
    ControlSubclass& operator=(const ControlSubclass&) = delete;

    void Attach(HWND control);

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR self);

    ErrorReport& errors_;
    Handler handler_;
    HWND control_ = nullptr;
};

}  // namespace wq::ui
