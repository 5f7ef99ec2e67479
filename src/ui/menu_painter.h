// Pop-up menus drawn by the program in the look's menu colours. A dressed
// menu's entries are owner-drawn but keep their captions, states and pictures
// in the menu, so code that reads or changes them works as before: the
// painter reads them again at every measure and draw. The window that owns a
// dressed menu (the one TrackPopupMenu names) dresses it as it opens and
// hands its menu messages to Answer.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/menu_pictures.h"
#include "ui/ui_metrics.h"

namespace wq::ui {

class MenuPainter {
  public:
    // `pictures` draws the entries marked HBMMENU_CALLBACK; none without it.
    explicit MenuPainter(const MenuPictures* pictures = nullptr) : pictures_(pictures) {}

    // Every entry of `menu` and of its sub-menus owner-drawn, and the menus'
    // margins in the look's background. For WM_INITMENUPOPUP, after the owner
    // has added or changed entries.
    static void Dress(HMENU menu);

    // WM_MEASUREITEM, WM_DRAWITEM and WM_MENUCHAR of the window `owner`; none
    // for every other message and for entries that are not dressed.
    std::optional<LRESULT> Answer(HWND owner, UINT message, WPARAM wParam, LPARAM lParam) const;

    bool OnMeasureItem(Dpi dpi, MEASUREITEMSTRUCT& item) const;
    bool OnDrawItem(Dpi dpi, const DRAWITEMSTRUCT& item) const;
    // The entry whose mnemonic is `key`: chosen when it is the only one,
    // highlighted in turn when several share it.
    static std::optional<LRESULT> OnMenuChar(HMENU menu, wchar_t key);

  private:
    const MenuPictures* pictures_;
};

}  // namespace wq::ui
