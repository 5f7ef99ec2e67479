// The main window's life in the shell: the start-up timer and the first-run
// hint, the maker's web pages, and the shortcuts that appear on the desktops.
#include <shlobj.h>

#include "components/wq_link.h"
#include "core/add_form/version_reply.h"
#include "core/config/config_keys.h"
#include "core/shell/maker_pages.h"
#include "core/views/file_drop.h"
#include "core/store/path_helpers.h"
#include "core/text/unicode.h"
#include "platform/process.h"
#include "platform/program_registry.h"
#include "platform/shell_paths.h"
#include "ui/about_form.h"
#include "ui/info_form.h"
#include "ui/zr_form_ids.h"
#include "ui/zr_form_parts.h"

namespace wq::ui {
namespace {

constexpr UINT kFirstRunHintMs = 3000;
constexpr wchar_t kNoServerText[] =
    L"没有设置网站服务器, 无法打开网页.\n请在 TextFile\\Config.ini 的 [ZRFORM] 中以 "
    L"WebServer=https://... 设置服务器地址.";
constexpr UINT kDesktopPauseMs = 5000;
constexpr wchar_t kFirstRunHint[] = L"你可以快速导入程序组,收藏夹,系统目录, 桌面快捷方式,系统程序.";

bool IsShortcutFile(std::wstring_view name) {
    constexpr std::wstring_view kLnk = L".lnk";
    return name.size() > kLnk.size() && EqualsNoCase(name.substr(name.size() - kLnk.size()), kLnk);
}

std::wstring ExecutableName() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(FileNameOf(path));
}

}  // namespace

// The tray menu's pictures, by the menu strip's order; 隐藏 and 显示 differ.
int TZr_Form::TrayPictureOf(UINT command) const {
    switch (command) {
        case IDM_HIDE_OR_SHOW:
            return hideOrShowSaysHide_ ? 0 : 1;
        case IDM_SETTINGS:
            return 2;
        case IDM_ABOUT:
            return 3;
        case IDM_EXIT:
            return 5;
        case IDM_DEMO:
            return 6;
        case IDM_HELP_DOC:
            return 7;
        case IDM_CHECK_UPDATE:
            return 8;
        case IDM_GUESTBOOK:
            return 9;
    }
    return -1;
}

void TZr_Form::OnTimer(UINT_PTR timer) {
    if (timer == kStartUpTimer) StartUpTimerTick();
    if (timer == kHideTitsTimer) Timer_HideTits();
    if (timer == kDownXmlTimer) Timer_DownXMLTimer();
}

// Once, two seconds after start: the values the companion modules read, and
// on this machine's first run a hint at quick import.
void TZr_Form::StartUpTimerTick() {
    KillTimer(Handle(), kStartUpTimer);
    bool firstRun = !ProgramValuesExist();
    WriteProgramValues({{L"Path", app_.ProgramFolder},
                        {L"Version", std::wstring(kProgramVersion)},
                        {L"FileName", ExecutableName()}});
    if (firstRun) ShowFirstRunHint();
}

void TZr_Form::ShowFirstRunHint() {
    if (!hint_) hint_ = std::make_unique<BalloonHint>(Handle());
    hint_->ShowBelow(controls_->toolBar.ButtonScreenRect(IDM_QUICK_ADD), kFirstRunHint);
    SetTimer(Handle(), kHideTitsTimer, kFirstRunHintMs, nullptr);
}

// The same timer ends the desktop pause and the hints.
void TZr_Form::Timer_HideTits() {
    KillTimer(Handle(), kHideTitsTimer);
    if (DesktopNotifyPaused)
        DesktopNotifyPaused = false;
    else if (hint_)
        hint_->Hide();
}

// Without a server, or on one that is not allowed, nothing opens.
void TZr_Form::OpenMakerPage(std::wstring_view path, HWND owner) {
    std::wstring page = MakerPage(Read(app_.ConfigIni, config::WebServer), path);
    if (page.empty())
        MessageBoxW(owner ? owner : Handle(), kNoServerText, kApplicationTitle,
                    MB_ICONINFORMATION | MB_OK);
    else
        ShellExecuteW(Handle(), L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// "检查更新": the version check runs as the page shows.
void TZr_Form::CheckUpdate1Click() {
    OpenAddForm(AddPage::_UpdatePost);
}

// "关于": a new box each time, gone once it has closed.
void TZr_Form::About1Click() {
    TAboutForm(app_.Errors, [this](HWND box) {
        OpenMakerPage(kHomePage, box);
    }).ShowModal(Handle());
}

void TZr_Form::DesktopCreatLnk(const std::wstring& fileName) {
    if (DesktopNotifyPaused || !IsShortcutFile(fileName)) return;
    std::wstring path = Read(app_.ConfigIni, config::Desktop1) + fileName;
    if (!FileExists(path)) path = Read(app_.ConfigIni, config::Desktop2) + fileName;
    std::erase_if(notifications_, [](const auto& form) { return !form->Handle(); });
    auto form = std::make_unique<TInfoForm>(
        app_.Errors, path, fileName,
        [this](const std::wstring& shortcut) { AddDesktopShortcut(shortcut); });
    if (form->Create(app_.ProgramFolder + L"WAV\\notify.wav",
                     static_cast<int>(notifications_.size())))
        notifications_.push_back(std::move(form));
}

// A program or a folder the shortcut leads to waits on the batch-add page;
// a shortcut that leads nowhere adds nothing.
void TZr_Form::AddDesktopShortcut(const std::wstring& shortcut) {
    TLnKInfo link;
    TWqLink().GetLinkInfo(shortcut, link);
    std::wstring name(TrimBlanks(PathWithoutExt(FileNameOf(shortcut))));
    switch (GetPathKind(link.Path)) {
        case PathKind::File:
            return OfferToBatchAdd(BatchItemKind::Application,
                                   {{name, link.Path, link.Arguments, L""}});
        case PathKind::Folder:
            return OfferToBatchAdd(BatchItemKind::Folder, {{name, link.Path, L"", L""}});
        case PathKind::Missing:
            return;
    }
}

// "桌面": the program's own shortcuts on the desktop raise no notification,
// for the five seconds the pause lasts.
void TZr_Form::N2Click() {
    DesktopNotifyPaused = true;
    SetTimer(Handle(), kHideTitsTimer, kDesktopPauseMs, nullptr);
    const ItemListView& view = *controls_->fileList;
    for (size_t row : view.SelectedRows()) SendItemToDesktop(view.Rows()[row].item);
}

// A web item as an internet shortcut, anything else as a shell link; an
// existing file of the name is replaced.
void TZr_Form::SendItemToDesktop(const ItemRow& item) {
    std::wstring desktop = GetSpecialFolder(CSIDL_DESKTOP) + L"\\";
    if (LooksLikeWebTarget(item.Target))
        TWqLink().WriteUrlFile(desktop + item.Name + L".url", {item.Target, L"", 0});
    else
        TWqLink().CreateShellLink(item.Target, item.Arguments, desktop, item.Name, L"", 0);
}

}  // namespace wq::ui
