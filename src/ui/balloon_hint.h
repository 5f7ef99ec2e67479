// A balloon hint pointing at a control, shown until its owner hides it. The
// main window shows the hints of its dialogs through one of these.
#pragma once

#include <windows.h>

#include <string>

namespace wq::ui {

class BalloonHint {
  public:
    explicit BalloonHint(HWND owner);
    ~BalloonHint();
    BalloonHint(const BalloonHint&) = delete;
    BalloonHint& operator=(const BalloonHint&) = delete;

    // Points at the middle of the control's lower edge.
    void Show(HWND control, const std::wstring& text);
    // Points at the middle of the lower edge of `screen`, a part of a control.
    void ShowBelow(const RECT& screen, const std::wstring& text);
    void Hide();
    HWND Handle() const { return tip_; }

  private:
    HWND owner_;
    HWND tip_ = nullptr;
    std::wstring text_;
};

}  // namespace wq::ui
