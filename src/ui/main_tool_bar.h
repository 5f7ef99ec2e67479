// The tool bar ToolBar: the buttons of the command table with their pictures
// (drawn at build time, greyed copies for disabled buttons) and hints.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "ui/main_commands.h"
#include "ui/ui_metrics.h"

namespace wq::ui {

class MainToolBar {
  public:
    MainToolBar() = default;
    ~MainToolBar();
    MainToolBar(const MainToolBar&) = delete;
    MainToolBar& operator=(const MainToolBar&) = delete;

    bool Create(HWND parent, int controlId);
    HWND Handle() const { return bar_; }
    void SetDpi(Dpi dpi);
    // The band the skin's picture stretches over, in the bar's coordinates.
    void SetBackdrop(const RECT& band) { backdrop_ = band; }
    void ApplyStates(const CommandState& state);
    // The button's place in screen pixels, for its drop-down menu.
    RECT ButtonScreenRect(UINT id) const;

    // NM_CUSTOMDRAW of the bar: the light band behind the buttons.
    LRESULT OnCustomDraw(const NMTBCUSTOMDRAW& draw) const;
    // TTN_GETDISPINFOW for a button: its hint.
    static void OnGetHint(NMTTDISPINFOW& info);

  private:
    void LoadPictures();

    HWND bar_ = nullptr;
    Dpi dpi_;
    RECT backdrop_{};
    HIMAGELIST pictures_ = nullptr;
    HIMAGELIST disabledPictures_ = nullptr;
};

}  // namespace wq::ui
