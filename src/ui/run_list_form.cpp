/*
 * Builds the run-list pop-up hidden, with its slot windows and its name label. ShowRunList either
 * brings the shown pop-up forward or calls FormShow, which fills model_ from the recent runs,
 * gives the slots their icons, centres and shows the window, and starts the hide timer. Mouse
 * events from the slots and key presses change model_, and ShowChoice then mirrors it in the slot
 * frames and the name line. StartSlot launches the chosen run and Close hides the window again. A
 * DPI change rebuilds the font and reruns Layout.
 */
#include "ui/run_list_form.h"

#include "platform/run_item_win.h"
#include "platform/sys_icons.h"
#include "ui/caption_strip.h"
#include "ui/skin_engine.h"
#include "ui/run_list_form_ids.h"

namespace wq::ui {
namespace {

// Sizes at 96 DPI: the window, the row of slots and the name line under it.
constexpr SIZE kFormSize{318, 97};
constexpr int kSlotSize = 41;
constexpr int kSlotGap = 10;
constexpr POINT kFirstSlot{11, 10};
constexpr RECT kNameLine{8, 58, 310, 88};

// Out of 255, applied to the whole window through LWA_ALPHA.
constexpr BYTE kOpacity = 200;
constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kShownMilliseconds = 5000;

}  // namespace

TRunListForm::TRunListForm(ErrorReport& errors, const RecentRuns& runs,
                           const LaunchContext& context)
    : Window(errors), errors_(errors), runs_(runs), context_(context) {}

TRunListForm::~TRunListForm() {
    // The slots are children of the window: they go before it.
    for (auto& slot : slots_) slot.reset();
}

bool TRunListForm::Create() {
    Register({kClassName, nullptr, nullptr, nullptr});
    // Created without WS_VISIBLE, so it stays hidden until FormShow; the tool-window style keeps
    // it off the taskbar, and the layered style is what allows the alpha set next.
    if (!CreateFrame(kClassName, L"", WS_POPUP | WS_CLIPCHILDREN,
                     WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED, nullptr))
        return false;
    SetLayeredWindowAttributes(Handle(), 0, kOpacity, LWA_ALPHA);
    // One set of handlers serves every slot; each slot passes its own index.
    RunListSlot::Events events{[this](size_t slot) { ImageMouseMove(slot); },
                               [this](size_t slot) { ImageMouseLeave(slot); },
                               [this](size_t slot) { ImageClick(slot); }};
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i] = std::make_unique<RunListSlot>(errors_, i, events);
        // Control id IDC_RUN_LIST_IMAGE1 + i, and one slot that fails fails the whole Create.
        if (!slots_[i]->Create(Handle(), IDC_RUN_LIST_IMAGE1 + static_cast<int>(i))) return false;
    }
    // Zero-sized until Layout; SS_PATHELLIPSIS shortens a long name in the middle, and without
    // SS_NOTIFY clicks on it go to the form.
    appNameLab_ = CreateWindowExW(
        0, L"Static", L"",
        WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX | SS_PATHELLIPSIS, 0, 0, 0,
        0, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_APP_NAME_LAB)),
        GetModuleHandleW(nullptr), nullptr);
    if (!appNameLab_) return false;
    // Sets the name font and does the first Layout.
    OnDpiChanged();
    return true;
}

LRESULT TRunListForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(OnCtlColorStatic(reinterpret_cast<HDC>(wParam)));
        case WM_LBUTTONDOWN:
            BackgroundMouseDown();
            return 0;
        case WM_KEYDOWN:
            FormKeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_TIMER:
            if (wParam == kTimer1) Timer1Timer();
            return 0;
        // The suggested rectangle in lParam goes unused; Layout resizes in place.
        case WM_DPICHANGED:
            OnDpiChanged();
            return 0;
        case WM_CLOSE:
            // Hides instead of destroying, so the same window is reused at the next showing.
            Close();
            return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

void TRunListForm::ShowRunList() {
    // While shown, the hotkey neither refills the slots nor restarts the timer.
    if (IsWindowVisible(Handle()))
        BringForward();
    else
        FormShow();
}

void TRunListForm::Close() {
    KillTimer(Handle(), kTimer1);
    ShowWindow(Handle(), SW_HIDE);
}

// Each showing lasts five seconds from here, whatever the mouse does.
void TRunListForm::FormShow() {
    SetTimer(Handle(), kTimer1, kShownMilliseconds, nullptr);
    // Only the slots Fill returns get a new hint and icon.
    for (size_t slot : model_.Fill(runs_)) {
        const TRunList& run = model_.Slot(slot);
        // The icon path is resolved against the program folder, and the slot takes the icon handle
        // it is given.
        slots_[slot]->SetRun(run.CommandLine, GetFileIconHandle(InProgramFolder(
                                                  run.IconFile, context_.programFolder)));
    }
    // Done before showing, so the first paint already has the frames and the name.
    ShowChoice();
    // Centred before it appears, so it does not jump on screen.
    CenterOnWorkArea(Handle());
    ShowWindow(Handle(), SW_SHOW);
    BringForward();
}

// The keyboard comes here, so that the arrows, Enter and Esc work at once.
void TRunListForm::BringForward() {
    // Reasserts the topmost position each time, since other topmost windows may have covered it.
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(Handle());
    SetFocus(Handle());
}

void TRunListForm::Layout() {
    // SWP_NOMOVE keeps the centred position; only the size follows the DPI.
    SetWindowPos(Handle(), nullptr, 0, 0, dpi_.Scale(kFormSize.cx), dpi_.Scale(kFormSize.cy),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    int size = dpi_.Scale(kSlotSize);
    for (size_t i = 0; i < slots_.size(); ++i) {
        // The whole offset is scaled at once; at 96 DPI slot 5 starts at 11 + 5 × 51 = 266 and
        // ends at 307, inside the 318-wide window.
        int left = dpi_.Scale(kFirstSlot.x + static_cast<int>(i) * (kSlotSize + kSlotGap));
        SetWindowPos(slots_[i]->Handle(), nullptr, left, dpi_.Scale(kFirstSlot.y), size, size,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(appNameLab_, nullptr, dpi_.Scale(kNameLine.left), dpi_.Scale(kNameLine.top),
                 dpi_.Scale(kNameLine.right - kNameLine.left),
                 dpi_.Scale(kNameLine.bottom - kNameLine.top), SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Handle(), nullptr, FALSE);
}

// White, with a one-pixel frame that keeps the pop-up apart from what lies
// under it.
void TRunListForm::OnPaint() {
    BufferedPaint paint(Handle());
    RECT client;
    GetClientRect(Handle(), &client);
    SetDCBrushColor(paint.Dc(), ColorOf(CurrentLook().popUp));
    FillRect(paint.Dc(), &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(paint.Dc(), ColorOf(CurrentLook().frame));
    FrameRect(paint.Dc(), &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void TRunListForm::OnDpiChanged() {
    dpi_ = DpiOf(Handle());
    nameFont_ = MessageFont(dpi_, FW_BOLD);
    // nameFont_ keeps the font alive, because WM_SETFONT does not hand ownership to the label.
    SendMessageW(appNameLab_, WM_SETFONT, reinterpret_cast<WPARAM>(nameFont_.Handle()), TRUE);
    Layout();
}

HBRUSH TRunListForm::OnCtlColorStatic(HDC dc) {
    return reinterpret_cast<HBRUSH>(
        ColoredControl(dc, CurrentLook().popUpText, CurrentLook().popUp));
}

void TRunListForm::FormKeyDown(UINT key) {
    switch (key) {
        case VK_LEFT:
            ChooseNeighbour(false);
            break;
        case VK_RIGHT:
            ChooseNeighbour(true);
            break;
        case VK_TAB:
            // GetKeyState is negative while Shift is down, so Tab moves on and Shift+Tab moves
            // back.
            ChooseNeighbour(GetKeyState(VK_SHIFT) >= 0);
            break;
        case VK_RETURN:
            // Enter does nothing while no slot is raised.
            if (model_.Raised()) StartSlot(*model_.Raised());
            break;
        case VK_ESCAPE:
            Close();
            break;
    }
}

void TRunListForm::ChooseNeighbour(bool next) {
    if (next)
        model_.ChooseNext();
    else
        model_.ChoosePrevious();
    ShowChoice();
}

// The background, and the name line that lets clicks through, drag the window.
void TRunListForm::BackgroundMouseDown() {
    CaptionStrip::Drag(Handle(), std::nullopt);
}

void TRunListForm::Timer1Timer() {
    Close();
}

void TRunListForm::ImageMouseMove(size_t slot) {
    // Moving further over the raised slot changes nothing, so it causes no repaints.
    if (model_.Raised() == slot) return;
    model_.Hover(slot);
    ShowChoice();
}

void TRunListForm::ImageMouseLeave(size_t slot) {
    model_.Leave(slot);
    ShowChoice();
}

void TRunListForm::ImageClick(size_t slot) {
    StartSlot(slot);
}

// Starting from here changes no recent run and writes no run record.
void TRunListForm::StartSlot(size_t slot) {
    StartSlotLaunch(PlanSlotLaunch(model_.Slot(slot), context_));
    // Hides the pop-up once the launch has been started.
    Close();
}

void TRunListForm::ShowChoice() {
    // SetRaised repaints only the slots whose state actually changes.
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i]->SetRaised(model_.Raised() == i);
    SetWindowTextW(appNameLab_, model_.NameLine().c_str());
}

}  // namespace wq::ui
