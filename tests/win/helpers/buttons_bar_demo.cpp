// Shows three side bars for people to look at and saves a picture of the
// screen with ImageMagick's import (a Linux program, which Wine starts
// directly): an enabled bar with a selected and a hot entry, the same bar
// disabled, and a short narrow one that scrolls and cuts long captions.
// Usage: buttons_bar_demo [picture path, default /tmp/buttons_bar.png]
#include <windows.h>

#include <string>

#include "build_path.h"
#include "platform/bar_icon.h"
#include "ui/buttons_bar.h"

namespace {

using wq::ui::ButtonsBar;

// Discards whatever text it is given, so the demo runs through without stopping.
class SilentReport final : public wq::ErrorReport {
  public:
    void Show(const std::wstring&) override {}
};

// The host only draws its background, in the dialog face colour, and DefWindowProcW handles every
// message, so the bars are its only content.
HWND CreateHost() {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    info.lpfnWndProc = DefWindowProcW;
    info.hInstance = GetModuleHandleW(nullptr);
    info.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    info.lpszClassName = L"WqButtonsBarDemo";
    RegisterClassExW(&info);
    return CreateWindowExW(0, info.lpszClassName, L"ButtonsBar", WS_OVERLAPPEDWINDOW, 20, 20, 440,
                           470, nullptr, nullptr, info.hInstance, nullptr);
}

// Every bar gets the same three sections and six entries; the long name exercises caption cutting,
// and -1 gives an entry without an icon.
void Fill(ButtonsBar& bar, const int icons[4]) {
    bar.AddSection(L"常用工具");
    bar.AddEntry(0, L"记事本", L"常用工具_List.ini", icons[0]);
    bar.AddEntry(0, L"文档资料", L"常用工具_List.ini", icons[3]);
    bar.AddEntry(0, L"一个名字很长的列表", L"常用工具_List.ini", icons[0]);
    bar.AddSection(L"网页");
    bar.AddEntry(1, L"搜索", L"网页_List.ini", icons[1]);
    bar.AddEntry(1, L"没有图标", L"网页_List.ini", -1);
    bar.AddSection(L"游戏娱乐");
    bar.AddEntry(2, L"扫雷", L"游戏娱乐_List.ini", icons[2]);
    bar.SelectSection(1);
    bar.SelectSection(0);
}

// Sends the button down and up straight to the bar at the centre of the place's rectangle; value()
// throws if the bar gives no rectangle for that place.
void Click(ButtonsBar& bar, wq::BarPlace place) {
    RECT rect = bar.PlaceRect(place).value();
    LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageW(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(bar.Handle(), WM_LBUTTONUP, 0, point);
}

// Keeps dispatching for the given time, waking every 50 ms or on input; the unsigned subtraction
// stays correct when GetTickCount wraps.
void PumpFor(DWORD milliseconds) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

// Z: is Wine's view of the Linux root, so this starts import itself; if the start fails, no
// picture is saved and nothing is reported.
void SaveScreen(const std::wstring& picture) {
    std::wstring commandLine = L"Z:\\usr\\bin\\import -window root " + picture;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return;
    WaitForSingleObject(process.hProcess, 20000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring picture = argc > 1 ? argv[1] : L"/tmp/buttons_bar.png";
    std::wstring iconFolder = wq::BuildPath(WQ_BAR_ICONS_DIR) + L"\\";
    wq::BarIcon barIcon;
    int icons[4];
    const wchar_t* names[] = {L"tools.ico", L"web.ico", L"games.ico", L"docs.ico"};
    // Each icon goes into the shared barIcon list, and icons[i] keeps its index for the entries'
    // icon argument.
    for (int i = 0; i < 4; ++i) icons[i] = wq::LoadBarIcon(barIcon, iconFolder + names[i], L"");

    SilentReport report;
    HWND host = CreateHost();
    ButtonsBar enabled(report, barIcon.Handle(), {});
    ButtonsBar disabled(report, barIcon.Handle(), {});
    ButtonsBar narrow(report, barIcon.Handle(), {});
    // Rectangles are left, top, right, bottom in the host's client area: the first two bars are
    // 130 wide, and the narrow one is 80 wide and 240 tall, so its entries scroll.
    enabled.Create(host, {10, 10, 140, 420});
    disabled.Create(host, {150, 10, 280, 420});
    narrow.Create(host, {290, 10, 370, 250});
    for (ButtonsBar* bar : {&enabled, &disabled, &narrow}) Fill(*bar, icons);

    Click(enabled, {0, 1});
    // The disabled bar is clicked before EnableWindow turns it off, so it also shows a selected
    // entry.
    Click(disabled, {0, 1});
    EnableWindow(disabled.Handle(), FALSE);
    narrow.SelectSection(2);
    ShowWindow(host, SW_SHOWNORMAL);
    SetFocus(enabled.Handle());
    // The cursor goes 20 pixels inside entry {0, 0}, turned into screen coordinates, so that entry
    // draws as hot.
    RECT hot = enabled.PlaceRect({0, 0}).value();
    POINT mouse{hot.left + 20, hot.top + 20};
    ClientToScreen(enabled.Handle(), &mouse);
    SetCursorPos(mouse.x, mouse.y);
    // Gives painting and hover handling time to finish before the screen is saved.
    PumpFor(1500);
    SaveScreen(picture);
    DestroyWindow(host);
    return 0;
}
