/*
 * Decides what the quick imports put into the system bar. A QuickImport is started in a mode,
 * receives each file its search finds, and turns suitable ones into ItemRows through the item
 * functions. It collects them in an ImportBatch, which keeps one item per case-folded name and
 * sets aside names the store refuses. Finish hands the batch over. PlanSystemList then reads what
 * the store already has, and EnsureSystemList writes the list file first and the store entries
 * second.
 */
#include "core/add_form/quick_import.h"

#include <algorithm>
#include <array>

#include "core/store/path_helpers.h"
#include "core/store/store_names.h"
#include "core/text/unicode.h"
#include "core/views/side_bar_model.h"

namespace wq {
namespace {

// CSIDL numbers of the shell.
constexpr int kCsidlFavorites = 0x06;
// The shell's CSIDL numbers; their order in kSystemFolders decides the order of the imported
// items.
constexpr int kCsidlStartup = 0x07;
constexpr int kCsidlSendTo = 0x09;
constexpr int kCsidlStartMenu = 0x0b;
constexpr int kCsidlMyMusic = 0x0d;
constexpr int kCsidlWindows = 0x24;
constexpr int kCsidlSystem = 0x25;
constexpr int kCsidlProgramFiles = 0x26;
constexpr int kCsidlMyPictures = 0x27;

// The shell folders of the system-folder import, in order.
constexpr std::array kSystemFolders{kCsidlWindows,    kCsidlStartup,      kCsidlStartMenu,
                                    kCsidlFavorites,  kCsidlProgramFiles, kCsidlSystem,
                                    kCsidlMyPictures, kCsidlMyMusic,      kCsidlSendTo};

// Each pair: a word in any letter case, and its Chinese folder name.
constexpr std::array<std::pair<std::wstring_view, std::wstring_view>, 3> kSkippedWords{{
    {L"accessories", L"附件"},
    {L"uninst", L"卸载"},
    {L"games", L"游戏"},
}};

// FavoriteItem removes this many characters from the file name without comparing them.
constexpr std::wstring_view kFavoriteExtension = L".url";
// A message box taller than the screen helps nobody.
constexpr size_t kMaxNamesTold = 20;

// folded must already be case-folded; only the word is folded here.
bool ContainsNoCase(const std::wstring& folded, std::wstring_view word) {
    return folded.find(FoldCaseCopy(word)) != std::wstring::npos;
}

bool HasExeExtension(std::wstring_view path) {
    std::wstring_view name = FileNameOf(path);
    size_t dot = name.rfind(L'.');
    // Only the text after the last dot of the file name counts, in any letter case: "a.EXE" passes
    // and "a.exe.txt" does not.
    return dot != std::wstring_view::npos && EqualsNoCase(name.substr(dot), L".exe");
}

// A shortcut's file name without its extension.
std::wstring NameOfShortcut(std::wstring_view lnkFile) {
    return PathWithoutExt(FileNameOf(lnkFile));
}

std::optional<ItemRow> ExeItem(std::wstring_view lnkFile,
                               const std::optional<ShortcutTarget>& target) {
    // An unread shortcut, or one whose target is not a .exe, gives no item.
    if (!target || !HasExeExtension(target->Path)) return std::nullopt;
    // The item is named after the shortcut file, not its target, and has no icon file.
    return ItemRow{NameOfShortcut(lnkFile), target->Path, target->Arguments, L""};
}

}  // namespace

// Each import's list name and icon path; the path is relative to the program folder.
SystemListInfo SystemListOf(SystemImport import) {
    switch (import) {
        case SystemImport::Favorites:
            return {L"收藏夹", L"Images\\Icons\\Favorites.ico"};
        case SystemImport::ProgramGroup:
            return {L"程序组", L"Images\\Icons\\Program.ico"};
        case SystemImport::SystemFolders:
            return {L"系统目录", L"Images\\Icons\\SysFolder.ico"};
        case SystemImport::SystemPrograms:
            return {L"系统程序", L"Images\\Icons\\SysExe.ico"};
    }
    return {};
}

std::wstring FavoriteAddress(const std::wstring& urlFile) {
    // The .url file is read as an INI file: key URL of section InternetShortcut.
    return TMyIni(urlFile).ReadString(L"InternetShortcut", L"URL");
}

bool IsSkippedProgramPath(std::wstring_view path) {
    // The English words are matched in the case-folded path and the Chinese folder names by a
    // plain search. For example, "...\Games\Chess.lnk" folds to contain "games" and is skipped.
    const std::wstring folded = FoldCaseCopy(path);
    return std::any_of(kSkippedWords.begin(), kSkippedWords.end(), [&](const auto& words) {
        return ContainsNoCase(folded, words.first) || path.find(words.second) != path.npos;
    });
}

std::optional<ItemRow> ProgramShortcutItem(std::wstring_view lnkFile,
                                           const std::optional<ShortcutTarget>& target) {
    // The skip words are tested here as well, so a direct call without FileMatch also skips these
    // paths.
    if (IsSkippedProgramPath(lnkFile)) return std::nullopt;
    // Installer-made shortcuts point into the installer's database, not at a program.
    if (target && target->Path.find(L'{') != std::wstring::npos) return std::nullopt;
    return ExeItem(lnkFile, target);
}

std::optional<ItemRow> AccessoryItem(std::wstring_view lnkFile,
                                     const std::optional<ShortcutTarget>& target) {
    // The system-program import applies no skip words; any shortcut to a .exe is taken.
    return ExeItem(lnkFile, target);
}

std::optional<ItemRow> FavoriteItem(std::wstring_view urlFile, std::wstring_view address) {
    std::wstring_view name = FileNameOf(urlFile);
    // An empty address, or a file name shorter than ".url", gives nothing. "News.url" with an
    // address gives an item named "News".
    if (address.empty() || name.size() < kFavoriteExtension.size()) return std::nullopt;
    name.remove_suffix(kFavoriteExtension.size());
    return ItemRow{std::wstring(name), std::wstring(address), L"", L""};
}

void ImportBatch::Add(ItemRow item) {
    // A refused name is kept as found, untrimmed, for the message.
    if (CheckItemName(item.Name)) {
        refused_.push_back(std::move(item.Name));
        return;
    }
    item.Name = std::wstring(TrimBlanks(item.Name));
    // Names are compared trimmed and case-folded. "Word" followed by "WORD " matches, and the
    // second item replaces the first in its place, named "WORD".
    std::wstring folded = FoldCaseCopy(item.Name);
    auto found = std::find(folded_.begin(), folded_.end(), folded);
    if (found != folded_.end()) {
        items_[static_cast<size_t>(found - folded_.begin())] = std::move(item);
        return;
    }
    // folded_ and items_ grow together, so index i names the same item in both.
    folded_.push_back(std::move(folded));
    items_.push_back(std::move(item));
}

ImportBatch SystemFolderItems(const std::function<std::wstring(int csidl)>& folderOf,
                              const std::function<std::wstring(std::wstring_view)>& displayName) {
    ImportBatch batch;
    // An empty path means the shell lacks that folder, and the folder is left out.
    for (int csidl : kSystemFolders) {
        std::wstring path = folderOf(csidl);
        // Folders sharing a display name keep only the later one, in the earlier one's place.
        if (!path.empty()) batch.Add({displayName(path), path, L"", L""});
    }
    return batch;
}

ImportBatch DesktopItems(const std::vector<std::wstring>& lnkFiles, const ImportProbes& probes) {
    ImportBatch batch;
    for (const std::wstring& file : lnkFiles) {
        // The desktop import applies no skip words; shortcuts that do not lead to a .exe are
        // dropped.
        if (std::optional<ItemRow> item = ExeItem(file, probes.readShortcut(file)))
            batch.Add(std::move(*item));
    }
    return batch;
}

void QuickImport::Start(ImportMode mode) {
    // The program group's first search begins, and an empty batch drops any earlier import's
    // items.
    mode_ = mode;
    firstSearch_ = true;
    batch_ = {};
}

void QuickImport::FileMatch(const std::wstring& folder, const std::wstring& name) {
    // The folder is joined to the name as it is, so it must already end in a separator.
    const std::wstring path = folder + name;
    std::optional<ItemRow> item;
    switch (mode_) {
        // No import is running, so found files are ignored.
        case ImportMode::None:
            return;
        case ImportMode::Favorites:
            item = FavoriteItem(path, probes_.readFavoriteAddress(path));
            break;
        case ImportMode::ProgramGroup:
            // The skip words first: a skipped shortcut is never read.
            if (!IsSkippedProgramPath(path))
                item = ProgramShortcutItem(path, probes_.readShortcut(path));
            // A skipped path is never read as a shortcut.
            break;
        case ImportMode::SystemPrograms:
            item = AccessoryItem(path, probes_.readShortcut(path));
            break;
    }
    // Add handles refused names and duplicates.
    if (item) batch_.Add(std::move(*item));
}

ImportBatch QuickImport::Finish() {
    mode_ = ImportMode::None;
    firstSearch_ = false;
    // The batch is moved out; the next Start gives a fresh one.
    return std::move(batch_);
}

SystemListPlan PlanSystemList(TMyIni& store, std::wstring_view programFolder,
                              const SystemListInfo& list,
                              const std::function<bool(const std::wstring&)>& iconExists) {
    SystemListPlan plan;
    // A missing bar makes the list new too, because a new bar has no lists.
    plan.NewBar = !BarExists(store, kSystemBar);
    plan.NewList = plan.NewBar || !KeyExists(store, kSystemBar, list.List);
    plan.Created = {std::wstring(kSystemBar), std::wstring(list.List),
                    ListFileOfBar(store, kSystemBar), L""};
    // The icon is set only for a new list and only when its file exists; an existing list's
    // entries stay untouched.
    if (plan.NewList && iconExists(std::wstring(list.IconFile)))
        plan.Created.IconFile = std::wstring(list.IconFile);
    // The list file's full path is built from the program folder and the bar's list file name.
    plan.List = {plan.Created.List, ListFilePath(programFolder, plan.Created.ListFileName)};
    return plan;
}

void EnsureSystemList(TMyIni& store, const SystemListPlan& plan,
                      const std::vector<ItemRow>& items) {
    // An import that found nothing still creates the list file, empty.
    if (items.empty())
        TMyIni(plan.List.FileName).Create();
    else
        WriteItems(plan.List, items);
    // For a list the store already names, only the list file changes.
    if (!plan.NewList) return;
    const CreatedList& created = plan.Created;
    store.Update([&](IniDocument& doc) {
        // A [BarList] entry is written only for a new bar; an existing bar keeps its file.
        if (plan.NewBar) doc.Write(store::kBarList, created.Bar, created.ListFileName);
        doc.EditSection(created.Bar, [&](IniSectionEdit& section) {
            // The list's key holds the list's own name as its value.
            section.Write(created.List, created.List);
            if (!created.IconFile.empty()) section.Write(IconKey(created.List), created.IconFile);
        });
        return true;
    });
}

std::wstring RefusedNamesMessage(const std::vector<std::wstring>& names) {
    if (names.empty()) return {};
    std::wstring text = L"以下名称无法作为Lunquo名称, 未导入:";
    // At most 20 names are listed. With 25 names, 20 lines are shown followed by "... (共 25 个)".
    const size_t shown = std::min(names.size(), kMaxNamesTold);
    for (size_t i = 0; i < shown; ++i) text += L"\n" + names[i];
    if (shown < names.size()) text += L"\n... (共 " + std::to_wstring(names.size()) + L" 个)";
    return text;
}

}  // namespace wq
