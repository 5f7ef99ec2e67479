// The menus and controls the main window owns, and small helpers its
// implementation files share. Private to the TZr_Form sources.
#pragma once

#include "ui/zr_form.h"

namespace wq::ui {

// The main window's timers.
inline constexpr UINT_PTR kHideTitsTimer = 1;
inline constexpr UINT_PTR kStartUpTimer = 2;
inline constexpr UINT_PTR kDownXmlTimer = 3;
// The tray menu's "帮助..." entry, and its picture in the menu strip.
inline constexpr UINT kTrayHelpPosition = 3;
inline constexpr int kHelpPicture = 4;

// Loaded from the resource script; each pop-up is entry 0 of its menu.
struct TZr_Form::Menus {
    Menus();
    ~Menus();
    Menus(const Menus&) = delete;
    Menus& operator=(const Menus&) = delete;

    HMENU main;
    HMENU tray, conl, fileList, buttonBar, addPopup;  // the resource menus
    HMENU trayPop, conlPop, fileListPop, buttonBarPop, addPopupMenu;
    HMENU addSysItemPop;  // built from the lists
    HMENU shiftMenu;      // "转移...", entry 5 of FileListPop
};

struct TZr_Form::Controls {
    std::unique_ptr<MenuBar> menuBar;
    MainToolBar toolBar;
    std::unique_ptr<ButtonsBar> buttonsBar;
    std::unique_ptr<Splitter> splitter;
    TabsHeader header;
    std::unique_ptr<ItemListView> fileList;
    std::unique_ptr<SearchPanel> searchPanel;
    std::unique_ptr<InfoBarPanel> infoBar;
};

void PaintBand(HDC dc, const LayoutRect& band);

// The items of the rows, in the order given; copies, which stay valid while
// the rows change.
std::vector<ItemRow> ItemsOf(const ItemListView& view, const std::vector<size_t>& rows);

// The side bar's list icons, at 96 DPI.
inline constexpr int kBarIconSize = 32;

}  // namespace wq::ui
