// Showing one of the program's dialogs over its owner: the owner takes no
// input while the dialog is open, and gets the activation back when it goes.
#pragma once

#include <windows.h>

#include <functional>

namespace wq::ui {

// Shows `dialog`, gives the keyboard to `focus`, and runs the thread's
// messages until the dialog is hidden. `translate` is the dialog's keyboard
// handling; a quit message ends the loop and is posted again for the main loop.
void RunModal(HWND dialog, HWND focus, const std::function<bool(MSG& message)>& translate);

// Hides a dialog, its owner taking input again first, so that the owner and
// not another program becomes the active window. False when it was hidden.
bool HideModal(HWND dialog);

}  // namespace wq::ui
