#include "ui/settings/buoy_settings_page.h"

#include <commctrl.h>

#include "core/config/config_keys.h"
#include "modules/buoy_exports.h"
#include "platform/buoy_module.h"
#include "platform/process.h"
#include "ui/settings/buoy_settings_page_ids.h"

namespace wq::ui {
namespace {

constexpr int kOpaque = 255;

}  // namespace

void BuoySettingsPage::OnInitDialog() {
    SettingsPage::OnInitDialog();
    SendDlgItemMessageW(Handle(), IDC_SET_BUOY_ABV, TBM_SETRANGE, FALSE, MAKELPARAM(0, kOpaque));
}

void BuoySettingsPage::Fill() {
    FillBuoyImage();
    FillOptions();
    ShowChecked(IDC_CHECK_BUOY_SHOW, BuoyWindowExists());
    // The slider measures transparency: at 0 the buoy is opaque.
    SendDlgItemMessageW(Handle(), IDC_SET_BUOY_ABV, TBM_SETPOS, TRUE,
                        kOpaque - Read(Config(), config::BuoyABValue));
    SetItemText(IDC_EDIT_BUOY_DLL, context_.app.Buoy.BuoyModulePath());
}

// The stored picture, else the default one; without either the edit keeps its text.
void BuoySettingsPage::FillBuoyImage() {
    std::wstring stored = Read(Config(), config::BuoyImage);
    if (!stored.empty() && FileExists(stored)) return SetItemText(IDC_EDIT_BUOY_IMG, stored);
    std::wstring fallback = ProgramFolder() + L"Images\\BUOY\\WQBUOY.png";
    if (FileExists(fallback)) return SetItemText(IDC_EDIT_BUOY_IMG, fallback);
    Fail(L"默认浮标底图文件丢失.");
}

bool BuoySettingsPage::OnCommand(UINT id, UINT code, HWND control) {
    if (id == IDC_EDIT_BUOY_DLL_BROWSE && code == BN_CLICKED) {
        Edit_BuoyDllButtonClick();
        return true;
    }
    if (id == IDC_EDIT_BUOY_IMG_BROWSE && code == BN_CLICKED) {
        Edit_BuoyImgButtonClick();
        return true;
    }
    return SettingsPage::OnCommand(id, code, control);
}

INT_PTR BuoySettingsPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The slider's move is over: the mouse button was released, or a key moved it.
    if (message == WM_HSCROLL && LOWORD(wParam) == TB_ENDTRACK) {
        SetBuoyAbVMouseUp();
        return TRUE;
    }
    return SettingsPage::HandleMessage(message, wParam, lParam);
}

void BuoySettingsPage::CheckBoxChanged(int control, bool checked) {
    if (control == IDC_CHECK_BUOY_IM) CheckBuoyIMClick(checked);
    if (control == IDC_CHECK_BUOY_SHOW) Check_BuoyShowClick(checked);
}

// A module that is no buoy leaves no buoy: the edit is cleared and the
// stored module stays.
void BuoySettingsPage::Edit_BuoyDllButtonClick() {
    std::wstring module = ChooseFile(L"DLL   File|*.dll", ProgramFolder() + L"FWDLL\\");
    if (module.empty()) return;
    BuoyModule& buoy = context_.app.Buoy;
    SetModulePath(module);
    if (BuoyWindowExists()) buoy.FreeBuoyModule();
    if (buoy.LoadBuoyModule())
        Write(Config(), config::BuoyDllPath, module);
    else
        SetModulePath(L"");
}

// BuoyModulePath, shown in the edit and kept with the options too.
void BuoySettingsPage::SetModulePath(const std::wstring& path) {
    SetItemText(IDC_EDIT_BUOY_DLL, path);
    context_.app.Buoy.SetBuoyModulePath(path);
    context_.app.Options.BuoyModulePath = path;
}

void BuoySettingsPage::Edit_BuoyImgButtonClick() {
    std::wstring picture = ChooseFile(
        L"(Png,Bmp,jpg   File)|*.png;*.bmp;*.jpg|Png   File|*.png|Bmp  File|*.bmp|Jpg   File|*.jpg",
        ProgramFolder() + L"Images\\BUOY\\");
    if (picture.empty()) return;
    SetItemText(IDC_EDIT_BUOY_IMG, picture);
    Write(Config(), config::BuoyImage, picture);
    context_.app.Buoy.SetBuoyImage(picture);
}

void BuoySettingsPage::SetBuoyAbVMouseUp() {
    int position =
        static_cast<int>(SendDlgItemMessageW(Handle(), IDC_SET_BUOY_ABV, TBM_GETPOS, 0, 0));
    int opacity = kOpaque - position;
    context_.app.Buoy.SetBuoyAlpha(opacity);
    Write(Config(), config::BuoyABValue, opacity);
}

// The buoy module reads the key when it shows the buoy; a buoy already shown
// changes at once.
void BuoySettingsPage::CheckBuoyIMClick(bool checked) {
    if (HWND buoy = FindWindowW(buoy::kBuoyWindowClass, nullptr))
        SetWindowPos(buoy, checked ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void BuoySettingsPage::Check_BuoyShowClick(bool checked) {
    BuoyModule& buoy = context_.app.Buoy;
    if (!checked)
        buoy.FreeBuoyModule();
    else if (!BuoyWindowExists())
        buoy.LoadBuoyModule();
    Write(Config(), config::BuoyVisible, checked);
}

}  // namespace wq::ui
