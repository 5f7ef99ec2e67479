// The about box, class "TAboutForm": a borderless window that is nothing but
// the "ABOUT" picture of the program's resources, with its transparency.
// Two areas of the picture act: the close mark and the home mark; a press
// anywhere else moves the window. A new box for each opening.
#pragma once

#include <functional>

#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::ui {

class TAboutForm final : public Window {
  public:
    static constexpr wchar_t kClassName[] = L"TAboutForm";

    // `openHomePage` gets the box, to own what it shows.
    TAboutForm(ErrorReport& errors, std::function<void(HWND box)> openHomePage);

    // Shown modally over `owner`, centred on the work area of its monitor;
    // returns once the box has closed. False when it could not be shown.
    bool ShowModal(HWND owner);

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool ShowPicture(HWND owner);
    enum class Spot { Close, Web, Elsewhere };
    Spot SpotAt(POINT point) const;
    bool OnSetCursor(LPARAM lParam);
    void OnButtonDown(POINT point);
    void ImageClick();
    void IMGOPENURLClick();

    std::function<void(HWND box)> openHomePage_;
    Dpi dpi_;
};

}  // namespace wq::ui
