// Hints that the system shows while the mouse rests on a control: one
// tooltip window per dialog, owned by it and gone with it.
#pragma once

#include <windows.h>

#include <string>

namespace wq::ui {

class ControlHints {
  public:
    // Creates the tooltip window the first time a hint is added.
    explicit ControlHints(HWND dialog = nullptr) : dialog_(dialog) {}
    void SetDialog(HWND dialog) { dialog_ = dialog; }

    // The control's hint, added or changed.
    void Set(HWND control, const std::wstring& text);

  private:
    HWND dialog_;
    HWND tips_ = nullptr;  // a child of the dialog's, destroyed with it
};

// Hands a tooltip a mouse move that reached `window` before the tooltip
// watched it; `client` is in the window's client pixels.
void RelayMouseMove(HWND toolTip, HWND window, POINT client);

}  // namespace wq::ui
