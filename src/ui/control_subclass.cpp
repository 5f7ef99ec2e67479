/*
 * Attach subclasses the control with this object as the reference data, under a fixed id. The
 * destructor removes the subclass only when a control was attached. Proc runs the handler through
 * the error report; handled messages return 0, and the rest go to DefSubclassProc.
 */
#include "ui/control_subclass.h"

#include <commctrl.h>

namespace wq::ui {
namespace {

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

ControlSubclass::~ControlSubclass() {
    if (control_) RemoveWindowSubclass(control_, Proc, kSubclassId);
}

void ControlSubclass::Attach(HWND control) {
    control_ = control;
    SetWindowSubclass(control_, Proc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK ControlSubclass::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
    auto* subclass = reinterpret_cast<ControlSubclass*>(self);
    // Starts as true, so a handler that fails counts as having handled the message.
    bool handled = true;
    RunReportingErrors(subclass->errors_,
                       [&] { handled = subclass->handler_(message, wParam, lParam); });
    if (handled) return 0;
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace wq::ui
