// What the quick-import page decides: the lists of the system bar and their
// icons, which found files become items and under which names, and the
// creation of the bar and its lists. An import collects its items while its
// file search runs and writes them in one step when the search has ended.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/add_form/bar_editing.h"
#include "core/ini/my_ini.h"
#include "core/launch/run_item.h"
#include "core/store/store.h"
#include "core/views/file_drop.h"

namespace wq {

inline constexpr std::wstring_view kSystemBar = L"系统";

// The four imports that fill lists of the system bar.
enum class SystemImport { Favorites, ProgramGroup, SystemFolders, SystemPrograms };

struct SystemListInfo {
    std::wstring_view List;
    std::wstring_view IconFile;  // relative to the program folder
};

SystemListInfo SystemListOf(SystemImport import);

// Which import the running file search serves; None while no import runs.
enum class ImportMode { None = 0, Favorites = 1, ProgramGroup = 2, SystemPrograms = 3 };

// The machine's answers about found files.
struct ImportProbes {
    // Empty when the file cannot be read as a shell link.
    std::function<std::optional<ShortcutTarget>(const std::wstring& lnkFile)> readShortcut;
    // URL of [InternetShortcut]; empty when there is none.
    std::function<std::wstring(const std::wstring& urlFile)> readFavoriteAddress;
};

// A favorite's address as the file holds it, read as an INI file.
std::wstring FavoriteAddress(const std::wstring& urlFile);

// Program-menu paths that are never imported: accessories, uninstallers and
// games, in any folder name or the file name, in any letter case.
bool IsSkippedProgramPath(std::wstring_view path);

// The item a found file gives, or nothing when the import passes it over.
std::optional<ItemRow> ProgramShortcutItem(std::wstring_view lnkFile,
                                           const std::optional<ShortcutTarget>& target);
std::optional<ItemRow> AccessoryItem(std::wstring_view lnkFile,
                                     const std::optional<ShortcutTarget>& target);
std::optional<ItemRow> FavoriteItem(std::wstring_view urlFile, std::wstring_view address);

// The items of one import, one per name as the store compares keys: a later
// item of a name replaces the earlier one in its place. Names the store
// cannot hold are kept aside to be told about.
class ImportBatch {
  public:
    void Add(ItemRow item);
    const std::vector<ItemRow>& Items() const { return items_; }
    const std::vector<std::wstring>& Refused() const { return refused_; }

  private:
    std::vector<ItemRow> items_;
    std::vector<std::wstring> folded_;  // the items' names, case folded, for the look-up
    std::vector<std::wstring> refused_;
};

// The nine system folders, asked of `folderOf` by CSIDL number in a fixed
// order, each keyed by its display name; folders the shell does not have are
// left out.
ImportBatch SystemFolderItems(const std::function<std::wstring(int csidl)>& folderOf,
                              const std::function<std::wstring(std::wstring_view)>& displayName);

// The desktop import: the program shortcuts among `lnkFiles`, in order.
ImportBatch DesktopItems(const std::vector<std::wstring>& lnkFiles, const ImportProbes& probes);

// One import from its first search to its end.
class QuickImport {
  public:
    explicit QuickImport(ImportProbes probes) : probes_(std::move(probes)) {}

    ImportMode Mode() const { return mode_; }
    // An import's first search begins; the items of an earlier one are gone.
    void Start(ImportMode mode);
    // The program group's second search, in the user's own program menu.
    void StartUserPrograms() { firstSearch_ = false; }
    // True while the first of the program group's two searches runs.
    bool InFirstProgramSearch() const { return mode_ == ImportMode::ProgramGroup && firstSearch_; }
    // Each file found, by import mode; nothing happens in mode None.
    void FileMatch(const std::wstring& folder, const std::wstring& name);
    // The import's items; the mode goes back to None.
    ImportBatch Finish();

  private:
    ImportProbes probes_;
    ImportMode mode_ = ImportMode::None;
    bool firstSearch_ = false;
    ImportBatch batch_;
};

// The list of the system bar that an import fills, as the store has it
// before the import.
struct SystemListPlan {
    bool NewBar = false;
    bool NewList = false;
    CreatedList Created;  // the icon is set only for a new list whose icon file is there
    TPList List;          // the section and the full path of the bar's list file
};

SystemListPlan PlanSystemList(TMyIni& store, std::wstring_view programFolder,
                              const SystemListInfo& list,
                              const std::function<bool(const std::wstring&)>& iconExists);

// Ends an import: the items into the list file in one write (an import that
// found nothing still leaves the file there), then, for a new list, the bar
// and the list into the store file in one write. The list file comes first:
// the store never names a list whose file is missing.
void EnsureSystemList(TMyIni& store, const SystemListPlan& plan, const std::vector<ItemRow>& items);

// The message that lists the found names the store cannot hold; empty when none.
std::wstring RefusedNamesMessage(const std::vector<std::wstring>& names);

}  // namespace wq
