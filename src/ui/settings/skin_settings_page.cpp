/*
 * Lets the user pick a skin on the 皮肤 page. At init the page fills a combo box with the skin
 * names, shows the picture of the chosen skin (or of the stored one on each fill), and applies the
 * chosen skin when its button is pressed. The page owns the current preview bitmap in preview_. It
 * replaces that bitmap after each successful preview and deletes it in the destructor. On every
 * WM_SIZE the preview control is resized so its client area is the DPI-scaled kPreviewSize.
 */
#include "ui/settings/skin_settings_page.h"

#include <optional>

#include "core/config/config_keys.h"
#include "core/settings/skins.h"
#include "platform/premultiplied_bitmap.h"
#include "platform/process.h"
#include "ui/settings/skin_settings_page_ids.h"
#include "ui/skin_engine.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

constexpr SIZE kPreviewSize{427, 255};  // at 96 DPI

// The picture stretched to the size of the preview.
HBITMAP StretchedTo(const PremultipliedBitmap& picture, SIZE size) {
    // The bitmap is made compatible with the screen, not with a memory DC, which would give a
    // monochrome bitmap. HALFTONE smooths the shrink, and per GDI it requires the brush origin to
    // be reset afterwards.
    HDC screen = GetDC(nullptr);
    HBITMAP stretched = CreateCompatibleBitmap(screen, size.cx, size.cy);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    HGDIOBJ oldFrom = SelectObject(from, picture.Handle());
    HGDIOBJ oldTo = SelectObject(to, stretched);
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);
    StretchBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, picture.Size().cx, picture.Size().cy,
               SRCCOPY);
    // The original objects are put back before the DCs are deleted, so neither bitmap is left
    // selected. The caller owns the returned bitmap.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    return stretched;
}

}  // namespace

SkinSettingsPage::~SkinSettingsPage() {
    if (preview_) DeleteObject(preview_);
}

void SkinSettingsPage::OnInitDialog() {
    SettingsPage::OnInitDialog();
    // CB_ADDSTRING copies the text before the temporary string ends. Names are added in SkinNames
    // order, so a combo index equals an index into SkinNames, which ChosenSkin relies on.
    for (std::wstring_view name : SkinNames())
        SendDlgItemMessageW(Handle(), IDC_SKIN_LIST, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(std::wstring(name).c_str()));
}

// The preview's picture is exactly kPreviewSize, inside the control's
// border, centred across the page at its foot.
void SkinSettingsPage::PlacePreview() {
    HWND preview = Item(IDC_SKIN_IMG);
    RECT outer, inner, page;
    GetWindowRect(preview, &outer);
    GetClientRect(preview, &inner);
    GetClientRect(Handle(), &page);
    Dpi dpi = DpiOf(Handle());
    // The border is the window width minus the client width. For example, a 1-pixel border on each
    // side with an unscaled 427 gives a width of 429.
    int width = dpi.Scale(kPreviewSize.cx) + (outer.right - outer.left) - inner.right;
    int height = dpi.Scale(kPreviewSize.cy) + (outer.bottom - outer.top) - inner.bottom;
    // The x position centres the control across the page; the y position leaves a scaled 4-pixel
    // gap below it.
    SetWindowPos(preview, nullptr, (page.right - width) / 2, page.bottom - height - dpi.Scale(4),
                 width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The stored skin's picture; the list's choice stays as it is.
void SkinSettingsPage::Fill() {
    // The stored key holds a skin file path, and SkinNameOf turns it back into a name for the
    // preview.
    ShowPreview(SkinNameOf(Read(Config(), config::Skin)));
}

INT_PTR SkinSettingsPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The preview is placed before the base class handles WM_SIZE.
    if (message == WM_SIZE) PlacePreview();
    return SettingsPage::HandleMessage(message, wParam, lParam);
}

bool SkinSettingsPage::OnCommand(UINT id, UINT code, HWND control) {
    if (id == IDC_SKIN_LIST && code == CBN_SELCHANGE) {
        SkinListChange();
        return true;
    }
    if (id == IDC_BUTTON_SETSKIN && code == BN_CLICKED) {
        Button_SETSKINClick();
        return true;
    }
    return SettingsPage::OnCommand(id, code, control);
}

void SkinSettingsPage::SkinListChange() {
    ShowPreview(ChosenSkin());
}

// A skin whose file is missing changes nothing, silently; every open window
// takes the new look at once.
void SkinSettingsPage::Button_SETSKINClick() {
    std::wstring name = ChosenSkin();
    // With no selection the button does nothing.
    if (name.empty()) return;
    std::wstring file = SkinFileOf(ProgramFolder(), name);
    if (!FileExists(file)) return;
    // The look is applied to every window first; the running options and the config then both
    // record the file path.
    ApplySkinFile(file);
    context_.app.Options.skinFile = file;
    Write(Config(), config::Skin, file);
}

std::wstring SkinSettingsPage::ChosenSkin() const {
    auto index = SendDlgItemMessageW(Handle(), IDC_SKIN_LIST, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected. That case, or any index past the
    // names, yields an empty name.
    if (index < 0 || static_cast<size_t>(index) >= SkinNames().size()) return {};
    return std::wstring(SkinNames()[static_cast<size_t>(index)]);
}

void SkinSettingsPage::ShowPreview(const std::wstring& name) {
    if (name.empty()) return;
    std::wstring file = SkinPreviewOf(ProgramFolder(), name);
    if (!FileExists(file)) return;
    std::optional<PremultipliedBitmap> picture = PremultipliedBitmap::Load(file);
    if (!picture) return;
    RECT area;
    GetClientRect(Item(IDC_SKIN_IMG), &area);
    // Stretched to the control's client area, which PlacePreview has sized to the scaled preview.
    HBITMAP shown = StretchedTo(*picture, {area.right, area.bottom});
    SendDlgItemMessageW(Handle(), IDC_SKIN_IMG, STM_SETIMAGE, IMAGE_BITMAP,
                        reinterpret_cast<LPARAM>(shown));
    // The old bitmap is deleted only after the control holds the new one.
    if (preview_) DeleteObject(preview_);
    preview_ = shown;
}

}  // namespace wq::ui
