/*
 * Imports system items into lists of the bar "系统". Each button first records with PlanImport how
 * the target list stands in the store, then finds the shell folder and runs a synchronous file
 * search. Every match goes into import_, and the end of the search reaches FindFileSearchFinish.
 * For the program menu, the end of the all-users search starts a search of the user's own menu.
 * EndImport writes the collected batch with EnsureSystemList, so plan_ must be set before any
 * search starts. The system folders need no search. The desktop button opens the main window's
 * list menu instead of importing.
 */
#include "ui/add_form/quick_import_page.h"

#include <shlobj.h>
#include <windowsx.h>

#include <iterator>

#include "components/wq_link.h"
#include "core/store/path_helpers.h"
#include "platform/file_search.h"
#include "platform/process.h"
#include "platform/shell_paths.h"
#include "ui/add_form/quick_import_page_ids.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// Identifies this page's subclass on the desktop button, so the same pair can be removed at
// WM_NCDESTROY.
constexpr UINT_PTR kDeskButtonSubclass = 1;
constexpr wchar_t kDone[] = L"导入完毕.";
constexpr wchar_t kInformation[] = L"信息";
constexpr std::wstring_view kShortcutPattern = L"*.lnk";
constexpr std::wstring_view kFavoritePattern = L"*.url";
// The buttons of the Q_Toole row, left to right.
constexpr int kButtons[] = {IDC_BUTTON_FAVORITES, IDC_BUTTON_PROGRAM, IDC_BUTTON_SYS_FOLDER,
                            IDC_BUTTON_DESK, IDC_BUTTON_SYS_EXE};
// At 96 DPI: the room around and between the buttons.
constexpr int kGap = 4;

// The shell folder with its trailing backslash; empty when it is not there.
std::wstring ExistingFolder(const std::wstring& path) {
    // An empty path is rejected before path.back() is read, which would otherwise be undefined.
    if (path.empty() || GetPathKind(path) != PathKind::Folder) return {};
    // For example, a folder given without a trailing backslash gets one added, and one that
    // already ends in a backslash is returned unchanged.
    return path.back() == L'\\' ? path : path + L'\\';
}

std::wstring ShellFolder(int csidl) {
    return ExistingFolder(GetSpecialFolder(csidl));
}

}  // namespace

ImportProbes SystemImportProbes() {
    return {
        [](const std::wstring& lnkFile) -> std::optional<ShortcutTarget> {
            TLnKInfo info;
            TWqLink().GetLinkInfo(lnkFile, info);
            if (info.Path.empty()) return std::nullopt;
            return ShortcutTarget{info.Path, info.Arguments};
        },
        [](const std::wstring& urlFile) { return FavoriteAddress(urlFile); },
    };
}

QuickImportPage::QuickImportPage(AddFormContext& context)
    : AddFormPage(context, AddPage::Q_AddItem), import_(SystemImportProbes()) {}

void QuickImportPage::OnInitDialog() {
    // The page pointer travels as the subclass data, and DeskButtonProc casts it back, so the page
    // must outlive the button or its subclass.
    SetWindowSubclass(Item(IDC_BUTTON_DESK), DeskButtonProc, kDeskButtonSubclass,
                      reinterpret_cast<DWORD_PTR>(this));
}

// The desktop button acts when the left button goes down, not on the click.
LRESULT CALLBACK QuickImportPage::DeskButtonProc(HWND button, UINT message, WPARAM wParam,
                                                 LPARAM lParam, UINT_PTR, DWORD_PTR page) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            // lParam holds coordinates in the button's client area; the menu needs screen
            // coordinates, so they are converted.
            POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(button, &screen);
            reinterpret_cast<QuickImportPage*>(page)->Button_DeskMouseDown(screen);
            // Returning without DefSubclassProc keeps the press from the button, so a mouse press
            // produces no BN_CLICKED; the IDC_BUTTON_DESK case in OnCommand then handles the
            // keyboard.
            return 0;
        }
        case WM_NCDESTROY:
            // The subclass is removed as the button is destroyed; the message still passes on to
            // DefSubclassProc below.
            RemoveWindowSubclass(button, DeskButtonProc, kDeskButtonSubclass);
            break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

bool QuickImportPage::OnCommand(UINT id, UINT code, HWND control) {
    // Only clicks are handled here; other button notifications go to the base page.
    if (code != BN_CLICKED) return AddFormPage::OnCommand(id, code, control);
    switch (id) {
        case IDC_BUTTON_FAVORITES:
            Button_FavoritesClick();
            return true;
        case IDC_BUTTON_PROGRAM:
            Button_ProgramClick();
            return true;
        case IDC_BUTTON_SYS_FOLDER:
            Button_SysFolderClick();
            return true;
        case IDC_BUTTON_DESK: {
            // From the keyboard: the menu opens below the button.
            RECT button;
            GetWindowRect(control, &button);
            // GetWindowRect gives screen coordinates, so the menu's corner is the button's
            // bottom-left.
            Button_DeskMouseDown({button.left, button.bottom});
            return true;
        }
        case IDC_BUTTON_SYS_EXE:
            Button_SysExeClick();
            return true;
    }
    return AddFormPage::OnCommand(id, code, control);
}

INT_PTR QuickImportPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        // LOWORD of lParam is the new client width; the buttons keep their height and top.
        PlaceButtons(LOWORD(lParam));
        return TRUE;
    }
    return AddFormPage::HandleMessage(message, wParam, lParam);
}

// The dialog font's width differs from system to system; the page's does not.
void QuickImportPage::PlaceButtons(int width) {
    const int gap = DpiOf(Handle()).Scale(kGap);
    const int count = static_cast<int>(std::size(kButtons));
    // For example, at 96 DPI with a width of 400: (400 − 4·6) / 5 = 75, so the lefts are 4, 83,
    // 162, 241 and 320. The remainder of the division is added to the right margin.
    const int buttonWidth = (width - gap * (count + 1)) / count;
    for (int i = 0; i < count; ++i) {
        HWND button = Item(kButtons[i]);
        RECT rect;
        GetWindowRect(button, &rect);
        // Window rectangles are in screen coordinates; mapping both corners to the page keeps each
        // button's top within the page.
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
        MoveWindow(button, gap + i * (buttonWidth + gap), rect.top, buttonWidth,
                   rect.bottom - rect.top, TRUE);
    }
}

void QuickImportPage::Button_FavoritesClick() {
    PlanImport(SystemImport::Favorites);
    std::wstring folder = ShellFolder(CSIDL_FAVORITES);
    // With no folder, an empty batch still goes through EndImport, so the planned list is handled
    // as EnsureSystemList does with no items, and no done message is shown.
    if (folder.empty()) return EndImport({});
    StartImport(ImportMode::Favorites, folder, kFavoritePattern);
}

// The all-users program menu first; its end starts the user's own.
void QuickImportPage::Button_ProgramClick() {
    PlanImport(SystemImport::ProgramGroup);
    std::wstring folder = ShellFolder(CSIDL_COMMON_PROGRAMS);
    if (folder.empty()) return EndImport({});
    StartImport(ImportMode::ProgramGroup, folder, kShortcutPattern);
}

void QuickImportPage::Button_SysFolderClick() {
    PlanImport(SystemImport::SystemFolders);
    // The system folders come from shell lookups, not from a file search, so the import ends at
    // once and can report being done right here.
    EndImport(ImportSystemFolders());
    TellDone();
}

void QuickImportPage::Button_DeskMouseDown(POINT screen) {
    context_.main.PopupAddSysItemPop(Handle(), screen);
}

void QuickImportPage::Button_SysExeClick() {
    PlanImport(SystemImport::SystemPrograms);
    std::wstring folder;
    if (std::wstring base = ShellFolder(CSIDL_COMMON_PROGRAMS); !base.empty()) {
        // The English folder name is tried first, then the localized one; if neither exists, the
        // import ends empty.
        folder = ExistingFolder(base + L"Accessories");
        if (folder.empty()) folder = ExistingFolder(base + L"附件");
    }
    if (folder.empty()) return EndImport({});
    StartImport(ImportMode::SystemPrograms, folder, kShortcutPattern);
}

void QuickImportPage::FindFileFileMatch(const std::wstring& folder, const std::wstring& name) {
    import_.FileMatch(folder, name);
}

// A program group without a menu of the user's own ends without a message.
void QuickImportPage::FindFileSearchFinish() {
    // At the end of the all-users search, the user's own program menu is searched next and adds to
    // the same import, and that search's end comes back to this method.
    if (import_.InFirstProgramSearch()) {
        import_.StartUserPrograms();
        std::wstring folder = ShellFolder(CSIDL_PROGRAMS);
        if (!folder.empty()) return Search(folder, kShortcutPattern);
        return EndImport(import_.Finish());
    }
    EndImport(import_.Finish());
    TellDone();
}

void QuickImportPage::PlanImport(SystemImport import) {
    AppContext& app = context_.app;
    // The plan is made before any search, and the lambda tells whether an icon file exists, with
    // relative icon paths resolved in the program folder.
    plan_ = PlanSystemList(app.StoreIni, app.ProgramFolder, SystemListOf(import),
                           [&](const std::wstring& icon) {
                               return FileExists(InProgramFolder(icon, app.ProgramFolder));
                           });
}

void QuickImportPage::StartImport(ImportMode mode, const std::wstring& folder,
                                  std::wstring_view pattern) {
    import_.Start(mode);
    Search(folder, pattern);
}

// Thousands of shortcuts take a moment: the cursor says so.
void QuickImportPage::Search(const std::wstring& folder, std::wstring_view pattern) {
    // SearchFiles returns only after its finish callback has run, so the previous cursor is
    // restored after the whole search.
    HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    SearchFiles(folder, pattern, true,
                {[this](const std::wstring& found, const std::wstring& name) {
                     FindFileFileMatch(found, name);
                 },
                 [this] { FindFileSearchFinish(); }});
    SetCursor(cursor);
}

void QuickImportPage::EndImport(const ImportBatch& batch) {
    // The batch is written in one call, however many matches the search reported.
    EnsureSystemList(context_.app.StoreIni, plan_, batch.Items());
    // Only a list the plan had to create is added to the main window's side bar.
    if (plan_.NewList) ShowCreatedList(plan_.Created);
    if (!batch.Refused().empty())
        Message(RefusedNamesMessage(batch.Refused()), MB_ICONWARNING | MB_OK, L"警告");
}

ImportBatch QuickImportPage::ImportSystemFolders() const {
    // Each system folder's path comes from GetSpecialFolder and its name from the shell's display
    // name.
    return SystemFolderItems(GetSpecialFolder,
                             [](std::wstring_view path) { return FolderDisplayName(path); });
}

void QuickImportPage::TellDone() {
    Message(kDone, MB_ICONINFORMATION | MB_OK, kInformation);
}

}  // namespace wq::ui
