/*
 * Keeps an image list of menu pictures at a size suited to the DPI and marks the menu entries that
 * have a picture. SetDpi picks the largest strip side not above the DPI's 16 pixels and reloads
 * only when that side changes. Attach walks a menu tree and marks each command entry whose
 * pictureOf_ answer is not negative. AttachSubMenu marks one sub-menu entry, which PictureFor
 * later knows by its handle.
 */
#include "ui/menu_pictures.h"

#include <array>

#include "ui/picture_strip.h"
#include "ui/zr_form_ids.h"

namespace wq::ui {
namespace {

constexpr int kPictures = 10;

struct Strip {
    int size;
    int resource;
};

constexpr std::array kStrips{Strip{16, IDR_MENU_STRIP_16}, Strip{20, IDR_MENU_STRIP_20},
                             Strip{24, IDR_MENU_STRIP_24}, Strip{32, IDR_MENU_STRIP_32}};

// The largest size that fits the DPI's 16 pixels.
const Strip& StripFor(Dpi dpi) {
    // The 16-pixel strip is kept when Scale(16) is below every size. If Scale(16) is 28, the
    // result is 24.
    const Strip* best = &kStrips.front();
    for (const Strip& strip : kStrips)
        if (strip.size <= dpi.Scale(16)) best = &strip;
    return *best;
}

void SetCallbackPicture(HMENU menu, UINT position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_BITMAP;
    info.hbmpItem = HBMMENU_CALLBACK;
    SetMenuItemInfoW(menu, position, TRUE, &info);
}

}  // namespace

MenuPictures::~MenuPictures() {
    if (pictures_) ImageList_Destroy(pictures_);
}

void MenuPictures::SetDpi(Dpi dpi) {
    const Strip& strip = StripFor(dpi);
    // Nothing is reloaded when the chosen side equals the one already loaded.
    if (pictures_ && strip.size == size_) return;
    if (pictures_) ImageList_Destroy(pictures_);
    pictures_ = LoadPictureStrip(strip.size, kPictures, strip.resource);
    size_ = strip.size;
}

void MenuPictures::Attach(HMENU menu) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            Attach(sub);
            continue;
        }
        UINT command = GetMenuItemID(menu, i);
        // -1 means the position has no command id; a negative picture leaves the entry unmarked.
        if (command != static_cast<UINT>(-1) && pictureOf_(command) >= 0)
            SetCallbackPicture(menu, static_cast<UINT>(i));
    }
}

void MenuPictures::AttachSubMenu(HMENU menu, UINT position, int picture) {
    // Only one sub-menu entry is remembered; a later call replaces it.
    subMenu_ = GetSubMenu(menu, static_cast<int>(position));
    subMenuPicture_ = picture;
    SetCallbackPicture(menu, position);
}

// A sub-menu's entry reports its menu's handle as its id.
int MenuPictures::PictureFor(ULONG_PTR itemId) const {
    if (subMenu_ && itemId == reinterpret_cast<ULONG_PTR>(subMenu_)) return subMenuPicture_;
    return pictureOf_(static_cast<UINT>(itemId));
}

bool MenuPictures::Draw(HDC dc, ULONG_PTR itemId, const RECT& cell) const {
    int picture = PictureFor(itemId);
    if (picture < 0 || !pictures_) return false;
    // Centres the picture: a cell 28 wide with a size of 20 puts it 4 pixels in.
    int left = cell.left + (cell.right - cell.left - size_) / 2;
    int top = cell.top + (cell.bottom - cell.top - size_) / 2;
    ImageList_Draw(pictures_, picture, dc, left, top, ILD_TRANSPARENT);
    return true;
}

}  // namespace wq::ui
