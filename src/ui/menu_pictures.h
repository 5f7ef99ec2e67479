// The pictures beside menu entries, from one image list at the size the DPI
// wants. An entry that has one is marked with HBMMENU_CALLBACK; the menu
// painter draws it in the entry's picture column.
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

    // The side of a picture, in pixels.
    int Size() const { return size_; }
    // The entry's picture in the middle of `cell`; false when it has none.
    bool Draw(HDC dc, ULONG_PTR itemId, const RECT& cell) const;

  private:
    int PictureFor(ULONG_PTR itemId) const;

    PictureOf pictureOf_;
    HIMAGELIST pictures_ = nullptr;
    int size_ = 16;
    HMENU subMenu_ = nullptr;
    int subMenuPicture_ = -1;
};

}  // namespace wq::ui
