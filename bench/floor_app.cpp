// The platform's floor for the main window benchmark: a window with one list
// view and nothing else, with the program's manifest. Started as `floor_app <list file> <section>`;
// the message WM_APP fills the view from that section of the list file, one row per item with its
// icon from the system image list, as directly as Win32 allows. After its first show it trims its
// working set as the program does.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

// A bare Win32 window holding one icon list view, used as the baseline the main window benchmark
// measures the program against. wWinMain reads the list file and section from the command line
// into the shared Floor state, registers the class, creates the window and its child view on the
// system image list, shows it, trims its working set and runs the message loop. A posted WM_APP
// calls Fill, which reads the section through SectionLines and inserts one row per item; WM_SIZE
// keeps the view covering the client area.
constexpr wchar_t kClassName[] = L"WqFloorApp";

struct Floor {
    std::wstring listFile;
    std::wstring section;
    HWND list = nullptr;
};
Floor floor;

// GetPrivateProfileSectionW returns the section as NUL-terminated "key=value" strings followed by
// one more NUL; the loop cuts at each NUL up to the returned length, so a missing or empty section
// gives no lines. The buffer holds 1,048,576 wide characters.
std::vector<std::wstring> SectionLines() {
    std::vector<wchar_t> buffer(1 << 20);
    DWORD length =
        GetPrivateProfileSectionW(floor.section.c_str(), buffer.data(),
                                  static_cast<DWORD>(buffer.size()), floor.listFile.c_str());
    std::vector<std::wstring> lines;
    for (DWORD start = 0; start < length;) {
        std::wstring line(buffer.data() + start);
        start += static_cast<DWORD>(line.size()) + 1;
        lines.push_back(std::move(line));
    }
    return lines;
}

void Fill() {
    // Redraw stays off while rows go in, so the view paints once, after redraw is turned back on
    // and UpdateWindow runs.
    SendMessageW(floor.list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(floor.list);
    int row = 0;
    for (const std::wstring& line : SectionLines()) {
        size_t equals = line.find(L'=');
        // Lines without '=' and keys starting with "A-" or "I-" are skipped, so only item rows are
        // shown; row advances only for inserted rows.
        if (equals == std::wstring::npos || line.starts_with(L"A-") || line.starts_with(L"I-"))
            continue;
        std::wstring name = line.substr(0, equals), target = line.substr(equals + 1);
        SHFILEINFOW info{};
        // SHGFI_SYSICONINDEX fills iIcon with an index into the system image list, the same list
        // the view was given in wWinMain.
        SHGetFileInfoW(target.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = row++;
        // name outlives the insert call, and the list view keeps its own copy of the text.
        item.pszText = name.data();
        item.iImage = info.iIcon;
        ListView_InsertItem(floor.list, &item);
    }
    SendMessageW(floor.list, WM_SETREDRAW, TRUE, 0);
    UpdateWindow(floor.list);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            // WM_SIZE carries the new client width in the low word of lParam and the height in the
            // high word.
            MoveWindow(floor.list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_APP:
            Fill();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int count = 0;
    // arguments[0] is the program itself; without both a list file and a section the two fields
    // stay empty.
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count >= 3) {
        floor.listFile = arguments[1];
        floor.section = arguments[2];
    }
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, kClassName, L"floor", WS_OVERLAPPEDWINDOW, 171, 130, 756, 550,
                                  nullptr, nullptr, instance, nullptr);
    // LVS_SHAREIMAGELISTS keeps the view from destroying the system image list when the view is
    // destroyed.
    floor.list = CreateWindowExW(0, WC_LISTVIEWW, L"",
                                 WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_SHAREIMAGELISTS, 0, 0, 0, 0,
                                 window, nullptr, instance, nullptr);
    SHFILEINFOW info{};
    // With SHGFI_SYSICONINDEX the return value is the handle of the system image list itself.
    auto images = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX));
    ListView_SetImageList(floor.list, images, LVSIL_NORMAL);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    // Passing -1 for both sizes asks the system to remove as many pages as it can from the working
    // set.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
