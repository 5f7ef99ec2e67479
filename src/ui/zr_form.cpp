#include "ui/zr_form.h"

#include <shellapi.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <chrono>

#include "core/config/config_keys.h"
#include "platform/message_sink.h"
#include "platform/process.h"
#include "platform/shell_paths.h"
#include "platform/working_set.h"
#include "ui/fw_down_form.h"
#include "ui/info_form.h"
#include "ui/resource_ids.h"
#include "ui/skin_engine.h"
#include "ui/zr_form_ids.h"
#include "ui/zr_form_parts.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

constexpr wchar_t kZrClear[] = L"ZrClear.exe";
// How long the first show waits for the start-up list; a longer list goes on
// arriving once the window is seen.
constexpr auto kFirstListWait = std::chrono::milliseconds(50);

HICON LoadProgramIcon(int size) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_ZR_START),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace

TZr_Form::TZr_Form(AppContext& app, SetThreadFunction setThread)
    : Window(app.Errors),
      app_(app),
      setThread_(std::move(setThread)),
      navigator_(app.ProgramFolder, sideBar_, tabs_,
                 [](const std::wstring& path) { return FileExists(path); }),
      launcher_(app.ProgramFolder),
      formEvents_(app.Errors) {
    BufferedPaintInit();
}

TZr_Form::~TZr_Form() {
    // The worker's thread must not outlive the rows' window.
    worker_.reset();
    BufferedPaintUnInit();
}

bool TZr_Form::Create() {
    INITCOMMONCONTROLSEX classes{sizeof(classes),
                                 ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    Register({kClassName, LoadProgramIcon(GetSystemMetrics(SM_CXICON)),
              LoadProgramIcon(GetSystemMetrics(SM_CXSMICON)), nullptr});
    return CreateFrame(kClassName, kApplicationTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                       WS_EX_APPWINDOW, nullptr);
}

// Showing and the first paint each take tens of milliseconds under Wine;
// other programs get their answers in between.
void TZr_Form::Show(int showCommand) {
    ShowWindow(Handle(), showCommand);
    AnswerSentMessages();
    UpdateWindow(Handle());
}

void TZr_Form::ApplyPlacement(const MainFormPlacement& placement) {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    int left = 0, top = 0;
    if (placement.position) {
        left = placement.position->left;
        top = placement.position->top;
    } else {
        flags |= SWP_NOMOVE;
    }
    SetWindowPos(Handle(), nullptr, left, top, placement.width, placement.height, flags);
}

LRESULT TZr_Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (heldMessages_.Hold(message, wParam, lParam)) return 0;
    switch (message) {
        case WM_CREATE:
            FormCreate();
            return 0;
        case WM_NCCALCSIZE:
            return OnNcCalcSize(wParam, lParam);
        case WM_NCHITTEST: {
            POINT point = PointOf(lParam);
            ScreenToClient(Handle(), &point);
            return frame_->HitTest(point);
        }
        case WM_NCACTIVATE:
            frame_->SetActive(wParam != FALSE);
            return TRUE;
        case WM_SIZE:
            OnSize();
            return 0;
        case WM_ACTIVATE:
            OnActivate(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case WM_SETFOCUS:
            OnSetFocus();
            return 0;
        case WM_GETMINMAXINFO:
            if (frame_) OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SETTEXT: {
            LRESULT result = DefaultHandler(message, wParam, lParam);
            frame_->Invalidate();
            return result;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSELEAVE:
            OnCaptionMouse(message, PointOf(lParam));
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam));
            return 0;
        case WM_NOTIFY:
            return OnNotify(*reinterpret_cast<const NMHDR*>(lParam), lParam);
        case WM_INITMENUPOPUP:
            OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
            // The window menu stays the system's.
            if (!HIWORD(lParam)) MenuPainter::Dress(reinterpret_cast<HMENU>(wParam));
            return 0;
        case WM_SYSCOMMAND:
            if (OnSysCommand(wParam, lParam)) return 0;
            break;
        case WM_HOTKEY:
            OnHotKey(lParam);
            return 0;
        case WM_TIMER:
            OnTimer(wParam);
            return 0;
        case WM_MEASUREITEM:
        case WM_DRAWITEM:
        case WM_MENUCHAR:
            if (std::optional<LRESULT> answer =
                    menuPainter_.Answer(Handle(), message, wParam, lParam))
                return *answer;
            break;
        case WM_COPYDATA:
            return OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        case WM_ZR_TRAY_ICON:
            OnTrayIcon(static_cast<UINT>(lParam));
            return 0;
        case WM_CLOSE:
            FormCloseQuery();
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;  // never veto the end of the session
        case WM_ENDSESSION:
            // The process ends after this message: save as at a normal exit.
            if (wParam) Destroy();
            return 0;
        case WM_DESTROY:
            FormDestroy();
            return 0;
        case WM_NCDESTROY:
            EndApplication();
            break;
        default:
            if (message == TrayIcon::TaskbarCreatedMessage() && trayIcon_) {
                trayIcon_->Restore();
                return 0;
            }
            if (message == LookChangedMessage()) {
                OnLookChanged();
                return 0;
            }
    }
    return DefaultHandler(message, wParam, lParam);
}

void TZr_Form::FormCreate() {
    CreateControls();
    AnswerSentMessages();  // the window can answer once its parts exist
    accelerators_ = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN_ACCEL));
    StartZrClear();
    RegisterHotKeys();
    app_.Options.listViewStyle = Read(app_.ConfigIni, config::LISTVIEW_STYLE) & 0xFF;
    SetArrangement(Read(app_.ConfigIni, config::LISTVIEW_ARRANGEMENT), false);
    SetListViewStyle(app_.Options.listViewStyle, false);
    DragAcceptFiles(controls_->fileList->Handle(), TRUE);
    if (Read(app_.ConfigIni, config::Monitoring))
        StartDesktopMonitoring(app_.ConfigIni, app_.ProgramFolder, setThread_,
                               OwnerlessMessageBox());
    SetTimer(Handle(), kStartUpTimer, 2000, nullptr);
    StartNewsTimer();
    formEvents_.OnBeforeShow = [this](HWND) { FormShow(); };
    // The notification area waits until the window has been seen.
    formEvents_.OnAfterShow = [this](HWND) {
        if (!trayIcon_)
            trayIcon_ = std::make_unique<TrayIcon>(Handle(), WM_ZR_TRAY_ICON,
                                                   LoadProgramIcon(GetSystemMetrics(SM_CXSMICON)),
                                                   kApplicationTitle);
    };
    formEvents_.OnRestore = [](HWND) { TrimWorkingSet(); };
    formEvents_.SetForm(Handle());
}

// Started without waiting; what it does is its own business.
void TZr_Form::StartZrClear() {
    std::wstring path = app_.ProgramFolder + kZrClear;
    if (FileExists(path))
        ShellExecuteW(Handle(), L"open", path.c_str(), nullptr, app_.ProgramFolder.c_str(),
                      SW_SHOWNORMAL);
}

// A hotkey that is not configured or cannot be registered is silently absent.
void TZr_Form::RegisterHotKeys() {
    THotKeySlots& slots = app_.HotKeys;
    RegisterConfiguredHotKey(Handle(), kQsHotKeyName, slots.QSHOTKEY, false);
    RegisterConfiguredHotKey(Handle(), kRunHotKeyName, slots.RUNHOTKEY, false);
    RegisterConfiguredHotKey(Handle(), kRunListHotKeyName, slots.RUNLIST, false);
}

// Global atoms outlive the process: each registration's atom goes with the window.
void TZr_Form::UnregisterHotKeys() {
    THotKeySlots& slots = app_.HotKeys;
    for (THotKeySlot* slot : {&slots.QSHOTKEY, &slots.RUNHOTKEY, &slots.RUNLIST})
        if (slot->Registered()) UnregisterHotKeyById(Handle(), slot->Id);
}

void TZr_Form::FormShow() {
    if (!FirstShowDone) {
        ApplyFirstShowSettings();
        FirstShowDone = true;
    }
    TrimWorkingSet();
}

void TZr_Form::ApplyFirstShowSettings() {
    LoadBars();
    int style = app_.Options.listViewStyle;
    bool arrangeTop = app_.Options.arrangeTopDown;
    SettingsEnvironment environment{app_.ProgramFolder, GetEnvPath(L"PROGRAMFILES", L""),
                                    kApplicationTitle,
                                    [](const std::wstring& path) { return FileExists(path); }};
    app_.Options = ReadMainFormSettings(app_.ConfigIni, environment);
    // Style and arrangement were applied at creation; the menus may have changed them since.
    app_.Options.listViewStyle = style;
    app_.Options.arrangeTopDown = arrangeTop;
    launcher_.SetBrowserPath(app_.Options.BrowserPath);
    Perform(
        navigator_.OpenAtStartUp(app_.StoreIni, app_.Options.startUpBar, app_.Options.startUpList));
    // A missing or damaged skin file leaves the built-in look.
    if (!app_.Options.skinFile.empty()) ApplySkinFile(app_.Options.skinFile);
    SetWindowTextW(Handle(), app_.Options.caption.c_str());
    Dpi dpi = DpiOf(Handle());
    layout_.sideBarWidth = app_.Options.barSizesToContents ? controls_->buttonsBar->PreferredWidth()
                                                           : dpi.Scale(app_.Options.barWidth);
    StartBuoy();
    // A short list is in the view before the window shows: drawn once, and
    // the window is ready the moment it is seen.
    worker_->DeliverWithin(kFirstListWait);
    layout_.parts = app_.Options.parts;
    Relayout();
}

void TZr_Form::OnLookChanged() {
    controls_->fileList->ApplyLook();
    // The skin's fonts and rows: everything is placed again before the
    // repaint that ApplyLook asks for, and nothing is drawn half-way.
    bool shown = IsWindowVisible(Handle());
    if (shown) SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    controls_->buttonsBar->ApplyLook();
    ApplyTextAndRows(DpiOf(Handle()));
    if (shown) SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
}

void TZr_Form::StartBuoy() {
    if (!app_.Options.buoyVisible) return;
    app_.Buoy.SetBuoyModulePath(app_.Options.BuoyModulePath);
    if (!app_.Options.BuoyModulePath.empty()) app_.Buoy.LoadBuoyModule();
}

void TZr_Form::FormCloseQuery() {
    Form_HideOrShow();
}

void TZr_Form::ExitClick() {
    app_.Buoy.FreeBuoyModule();
    Destroy();
}

void TZr_Form::FormDestroy() {
    storeTask_.reset();  // a restore ends before the settings are saved
    UnregisterHotKeys();
    worker_.reset();
    trayIcon_.reset();
    if (rolledDownHeight_) RollUpOrDown();
    int dpi = static_cast<int>(DpiOf(Handle()).value);
    SaveMainFormBounds(app_.ConfigIni, app_.RememberPosition, RestoredBounds(), dpi);
    SaveSideBarWidth(app_.ConfigIni, ToDesignDpi(layout_.sideBarWidth, dpi));
    std::wstring zrClear = app_.ProgramFolder + kZrClear;
    if (FileExists(zrClear)) DeleteFileW(zrClear.c_str());
}

// Also when FormDestroy failed, after its error was shown: a message box would
// close at once with the quit message already queued.
void TZr_Form::EndApplication() {
    PostQuitMessage(0);
}

// The whole window is client area: the frame draws its own caption and border.
LRESULT TZr_Form::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
    if (wParam && IsZoomed(Handle())) {
        // A maximised window hangs over the screen's edges by its frame; keep
        // the contents on the work area.
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (GetMonitorInfoW(MonitorFromRect(&params->rgrc[0], MONITOR_DEFAULTTONEAREST), &monitor))
            params->rgrc[0] = monitor.rcWork;
    }
    return 0;
}

// The first show places every part; sizes set before it have nothing to move.
void TZr_Form::OnSize() {
    if (FirstShowDone) Relayout();
}

void TZr_Form::OnGetMinMaxInfo(MINMAXINFO& info) const {
    Dpi dpi = DpiOf(Handle());
    info.ptMinTrackSize = {dpi.Scale(420), dpi.Scale(300)};
    if (rolledDownHeight_) {
        // Rolled up, the window is its caption: only its width can change.
        int height = layout_.metrics.caption + 2 * layout_.metrics.border;
        info.ptMinTrackSize.y = height;
        info.ptMaxTrackSize.y = height;
    }
}

void TZr_Form::OnDpiChanged(UINT dpi, const RECT& suggested) {
    Dpi old = DpiOf(Handle());
    layout_.sideBarWidth =
        MulDiv(layout_.sideBarWidth, static_cast<int>(dpi), static_cast<int>(old.value));
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Dpi now{dpi};
    // The list icons come again at their new size.
    barIcon_.SetIconSize(now.Scale(kBarIconSize));
    ChangeSideBar([](SideBarModel&) {});
    controls_->toolBar.SetDpi(now);
    trayPictures_.SetDpi(now);
    controls_->fileList->SetDpi(now);
    ApplyTextAndRows(now);
}

void TZr_Form::ApplyTextAndRows(Dpi dpi) {
    frame_->SetDpi(dpi);
    controls_->menuBar->SetDpi(dpi);
    controls_->header.SetDpi(dpi);
    controls_->searchPanel->SetDpi(dpi);
    controls_->infoBar->SetDpi(dpi);
    layout_.metrics = MeasureMetrics();
    Relayout();
}

void TZr_Form::OnPaint() {
    BufferedPaint paint(Handle());
    HDC dc = paint.Dc();
    RECT client;
    GetClientRect(Handle(), &client);
    SetDCBrushColor(dc, ColorOf(CurrentLook().face));
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    PaintBand(dc, placed_.band);
    frame_->Paint(dc, TextOf(Handle()));
}

void TZr_Form::OnCaptionMouse(UINT message, POINT client) {
    switch (message) {
        case WM_MOUSEMOVE:
            frame_->OnMouseMove(client);
            break;
        case WM_LBUTTONDOWN:
            frame_->OnButtonDown(client);
            break;
        case WM_LBUTTONUP:
            frame_->OnButtonUp(client);
            break;
        case WM_MOUSELEAVE:
            frame_->OnMouseLeave();
            break;
    }
}

void TZr_Form::OnActivate(bool active) {
    if (active) {
        OnSetFocus();
    } else {
        HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
    }
}

// The keyboard starts in the item list view.
void TZr_Form::OnSetFocus() {
    HWND target = lastFocus_ && IsChild(Handle(), lastFocus_) && IsWindowVisible(lastFocus_)
                      ? lastFocus_
                      : controls_->fileList->Handle();
    SetFocus(target);
}

bool TZr_Form::OnSysCommand(WPARAM command, LPARAM lParam) {
    // Alt or F10 alone open the menu bar; Alt+Space still opens the system menu.
    if ((command & 0xFFF0) == SC_KEYMENU && lParam == 0) {
        controls_->menuBar->OpenFirst();
        return true;
    }
    return false;
}

}  // namespace wq::ui
