/*
 * Builds the help viewer: the guide's chapters and their sections in a tree on the left, and a
 * read-only text pane on the right. FillTree keeps a pointer to each page in pages_ and gives the
 * tree item that page's index as its lParam. A selection change comes back as TVN_SELCHANGEDW, and
 * TreeChange uses that index to render the page into the pane. The pane is a rich edit control
 * when msftedit.dll loads and a plain edit otherwise; richPane_ decides whether bold runs, colours
 * and text margins are applied. FormCreate fills the tree last, so the first selection renders
 * into a pane that already has its colours and font.
 */
#include "help/help_window.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "help/help_ids.h"
#include "ui/skin_engine.h"

namespace wq::help {

namespace {

constexpr wchar_t kClassName[] = L"WqHelpForm";
// Sizes at 96 DPI.
constexpr int kWidth = 760, kHeight = 540, kTreeWidth = 220, kGap = 6, kPaneMargin = 10;

// The rich edit control from the system folder, loaded once; without it the
// pane is a plain edit control.
const wchar_t* PaneClass() {
    // This is a function-local static, so the library is looked up on the first call only and
    // every later call reuses the result. The full path keeps the DLL from being searched for
    // anywhere else.
    static const bool rich = [] {
        wchar_t folder[MAX_PATH];
        UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        // A result of 0 means the call failed, and a result of MAX_PATH or more means the buffer
        // was too small; both fall back to the plain edit control.
        if (length == 0 || length >= MAX_PATH) return false;
        std::wstring path = std::wstring(folder, length) + L"\\msftedit.dll";
        return LoadLibraryExW(path.c_str(), nullptr, 0) != nullptr;
    }();
    return rich ? MSFTEDIT_CLASS : L"EDIT";
}

// A rich edit control keeps a line end as one character.
LONG RichPosition(const std::wstring& text, size_t position) {
    // Only line ends inside the text are counted. For L"ab\r\ncd", position 4 (the c) has one '\n'
    // before it and becomes 3.
    size_t ends = 0;
    for (size_t i = 0; i < position && i < text.size(); ++i)
        if (text[i] == L'\n') ++ends;
    return static_cast<LONG>(position - ends);
}

void SetBold(HWND pane, LONG start, LONG end) {
    CHARRANGE range{start, end};
    // The bold is applied through the selection, so this moves the selection; ShowPage sets it
    // back afterwards. Only CFM_BOLD is in the mask, so colour and font stay as they are.
    SendMessageW(pane, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_BOLD;
    format.dwEffects = CFE_BOLD;
    SendMessageW(pane, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

}  // namespace

bool HelpWindow::Create() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    Register({kClassName, LoadIconW(instance, MAKEINTRESOURCEW(IDI_HELP)),
              static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_HELP), IMAGE_ICON,
                                            GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), 0)),
              GetSysColorBrush(COLOR_BTNFACE)});
    // CreateFrame runs WM_CREATE, and therefore FormCreate, so tree_ and pane_ exist by the time
    // SetFocus is called below.
    if (!CreateFrame(kClassName, L"Wq-Lunquo 帮助", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0,
                     nullptr))
        return false;
    // The size is set only after creation, because the DPI is read from the window's own monitor.
    ui::Dpi dpi = ui::DpiOf(Handle());
    // At a high scaling a small screen may be smaller than the window.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    int width = std::min<int>(dpi.Scale(kWidth), monitor.rcWork.right - monitor.rcWork.left);
    int height = std::min<int>(dpi.Scale(kHeight), monitor.rcWork.bottom - monitor.rcWork.top);
    SetWindowPos(Handle(), nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window is centred after it is resized, so the final size is the one centred.
    ui::CenterOnWorkArea(Handle());
    ShowWindow(Handle(), SW_SHOWNORMAL);
    SetFocus(tree_);
    return true;
}

bool HelpWindow::TranslateKeys(const MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    // Only keys aimed at this window or one of its children are taken.
    if (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd)) return false;
    if (message.wParam == VK_ESCAPE) {
        PostMessageW(Handle(), WM_CLOSE, 0, 0);
        return true;
    }
    // GetKeyState is negative while Ctrl is held, so Ctrl+Tab is left to the focused control.
    if (message.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
        // Focus on the pane or on the frame itself moves to the tree.
        SetFocus(GetFocus() == tree_ ? pane_ : tree_);
        return true;
    }
    return false;
}

LRESULT HelpWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            FormCreate();
            return 0;
        case WM_SIZE:
            FormResize();
            return 0;
        case WM_DPICHANGED:
            // For this message lParam points to the rectangle the system suggests for the new DPI.
            FormDpiChanged(*reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_NOTIFY:
            return FormNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(Handle(), &client);
            ui::FillWith(reinterpret_cast<HDC>(wParam), client, ui::CurrentLook().face);
            // Returning 1 marks the background as erased.
            return 1;
        }
        // A rich edit pane never sends this message; its colours are set in ApplyLook.
        case WM_CTLCOLORSTATIC:  // the plain, read-only pane
            return ui::ColoredControl(reinterpret_cast<HDC>(wParam), ui::CurrentLook().listText,
                                      ui::CurrentLook().list);
        case WM_DESTROY:
            // Ends the message loop in wWinMain, so closing the window ends the program.
            PostQuitMessage(0);
            return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

void HelpWindow::FormCreate() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The children start at zero size. The SetWindowPos in Create causes the WM_SIZE whose
    // FormResize lays them out.
    tree_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS |
                                TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                            0, 0, 0, 0, Handle(), reinterpret_cast<HMENU>(IDC_HELP_TREE), instance,
                            nullptr);
    const wchar_t* paneClass = PaneClass();
    // Compared with the fallback name, so this flag always matches what PaneClass chose.
    richPane_ = paneClass != std::wstring_view(L"EDIT");
    pane_ = CreateWindowExW(WS_EX_CLIENTEDGE, paneClass, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE |
                                ES_READONLY | ES_AUTOVSCROLL,
                            0, 0, 0, 0, Handle(), reinterpret_cast<HMENU>(IDC_HELP_PANE), instance,
                            nullptr);
    ApplyLook();
    ApplyFonts();
    FillTree();
}

void HelpWindow::FormResize() {
    RECT client{};
    GetClientRect(Handle(), &client);
    ui::Dpi dpi = ui::DpiOf(Handle());
    int gap = dpi.Scale(kGap);
    // The tree never takes more than half the client width. With a gap of 6, a tree width of 220
    // and a client 744 wide, the tree sits at x 6 and the pane at x 232 with a width of 744 - 18 -
    // 220 = 506.
    int treeWidth = std::min<int>(dpi.Scale(kTreeWidth), client.right / 2);
    int height = client.bottom - 2 * gap;
    MoveWindow(tree_, gap, gap, treeWidth, height, TRUE);
    MoveWindow(pane_, 2 * gap + treeWidth, gap, client.right - 3 * gap - treeWidth, height, TRUE);
    if (richPane_) {
        // Room between the frame and the text, as a page has.
        RECT text{};
        GetClientRect(pane_, &text);
        // The margin is kPaneMargin at the sides and half of it, 5 before scaling, at the top and
        // bottom. It is worked out from the pane's new client area on every resize.
        InflateRect(&text, -dpi.Scale(kPaneMargin), -dpi.Scale(kPaneMargin / 2));
        SendMessageW(pane_, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&text));
    }
}

void HelpWindow::FormDpiChanged(const RECT& suggested) {
    // The fonts change before the resize, so the WM_SIZE that SetWindowPos causes lays the window
    // out at the new DPI.
    ApplyFonts();
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT HelpWindow::FormNotify(const NMHDR& header) {
    if (header.hwndFrom == tree_ && header.code == TVN_SELCHANGEDW)
        TreeChange(reinterpret_cast<const NMTREEVIEWW&>(header).itemNew.lParam);
    return 0;
}

void HelpWindow::TreeChange(LPARAM page) {
    // Items carry the index FillTree gave them; a negative or out-of-range value is ignored.
    if (page >= 0 && static_cast<size_t>(page) < pages_.size()) ShowPage(*pages_[page]);
}

void HelpWindow::ApplyFonts() {
    // When this runs from FormCreate the tree is still empty, so no page is rendered here.
    font_ = ui::MessageFont(ui::DpiOf(Handle()));
    SendMessageW(tree_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
    SendMessageW(pane_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
    // A rich edit control takes the new font for the text it will get, so
    // the page is set again.
    HTREEITEM selected = TreeView_GetSelection(tree_);
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = selected;
    if (selected && TreeView_GetItem(tree_, &item)) TreeChange(item.lParam);
}

// The contents like the program's side bar, the page like its item list.
void HelpWindow::ApplyLook() {
    const skin::Look& look = ui::CurrentLook();
    TreeView_SetBkColor(tree_, ui::ColorOf(look.sideBar));
    TreeView_SetTextColor(tree_, ui::ColorOf(look.sideBarText));
    TreeView_SetLineColor(tree_, ui::ColorOf(look.sideBarLine));
    // The plain pane gets its colours through WM_CTLCOLORSTATIC instead.
    if (!richPane_) return;
    SendMessageW(pane_, EM_SETBKGNDCOLOR, 0, ui::ColorOf(look.list));
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = ui::ColorOf(look.listText);
    // SCF_DEFAULT sets the default format, so text set later by ShowPage takes the list text
    // colour.
    SendMessageW(pane_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

void HelpWindow::FillTree() {
    // The index is taken before the push_back, so lParam i always names pages_[i]. The pointers
    // point into guide_ and its chapters' sections, so guide_ must not change after this.
    auto insert = [&](const HelpPage& page, HTREEITEM parent) {
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = const_cast<wchar_t*>(page.title.c_str());
        insert.item.lParam = static_cast<LPARAM>(pages_.size());
        pages_.push_back(&page);
        return TreeView_InsertItem(tree_, &insert);
    };
    HTREEITEM first = nullptr;
    for (const HelpPage& chapter : guide_) {
        HTREEITEM item = insert(chapter, TVI_ROOT);
        if (!first) first = item;
        // Only chapters and their direct sections are listed.
        for (const HelpPage& section : chapter.sections) insert(section, item);
        TreeView_Expand(tree_, item, TVE_EXPAND);
    }
    // Selecting sends TVN_SELCHANGEDW, which shows the first chapter. An empty guide leaves the
    // pane empty.
    if (first) TreeView_SelectItem(tree_, first);
}

void HelpWindow::ShowPage(const HelpPage& page) {
    PageText shown = RenderHelpPage(page);
    SetWindowTextW(pane_, shown.text.c_str());
    if (richPane_) {
        // Bold runs are start and length pairs in shown.text. Both ends are converted, because the
        // control counts each line end as one character.
        for (auto [start, length] : shown.bold)
            SetBold(pane_, RichPosition(shown.text, start),
                    RichPosition(shown.text, start + length));
        // The caret goes back to the start so that EM_SCROLLCARET scrolls to the top of the page.
        CHARRANGE top{0, 0};
        SendMessageW(pane_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&top));
    }
    SendMessageW(pane_, EM_SCROLLCARET, 0, 0);
}

}  // namespace wq::help
