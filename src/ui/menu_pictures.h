// The pictures beside menu entries: drawn by the window that owns the menu
// when the menu asks for them (HBMMENU_CALLBACK), from one image list at the
// size the DPI wants.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>

#include "ui/ui_metrics.h"

namespace wq::ui {

class MenuPictures {
  public:
    // The picture of a command; -1 for none.
    using PictureOf = std::function<int(UINT command)>;

    explicit MenuPictures(PictureOf pictureOf) : pictureOf_(std::move(pictureOf)) {}
    ~MenuPictures();
    MenuPictures(const MenuPictures&) = delete;
    MenuPictures& operator=(const MenuPictures&) = delete;

    void SetDpi(Dpi dpi);
    // Every entry of `menu` and its sub-menus whose command has a picture;
    // a sub-menu's own entry takes `subMenuPicture`'s answer for its handle.
    void Attach(HMENU menu);
    void AttachSubMenu(HMENU menu, UINT position, int picture);

    // WM_MEASUREITEM and WM_DRAWITEM of a menu entry's picture; false for others.
    bool OnMeasureItem(MEASUREITEMSTRUCT& item) const;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) const;

  private:
    int PictureFor(ULONG_PTR itemId) const;

    PictureOf pictureOf_;
    HIMAGELIST pictures_ = nullptr;
    int size_ = 16;
    HMENU subMenu_ = nullptr;
    int subMenuPicture_ = -1;
};

}  // namespace wq::ui
