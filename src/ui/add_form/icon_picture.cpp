/*
 * Shows an .ico file in a static control, loaded at the DPI-scaled list-icon size, and keeps the
 * loaded icon so it lives as long as the control shows it.
 */
#include "ui/add_form/icon_picture.h"

#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// As the side bar shows list icons.
constexpr int kIconSize = 32;

}  // namespace

void IconPicture::Show(const std::wstring& path) {
    const int size = DpiOf(control_).Scale(kIconSize);
    UniqueIcon icon(static_cast<HICON>(
        LoadImageW(nullptr, path.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE)));
    SendMessageW(control_, STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
    // The new icon is handed to the control before the old one is released, so the control never
    // holds an icon that has already been destroyed.
    icon_ = std::move(icon);
}

void IconPicture::Clear() {
    SendMessageW(control_, STM_SETICON, 0, 0);
    icon_.reset();
}

}  // namespace wq::ui
