// What each path dropped on the item list view becomes: an item of the shown
// list, nothing, or the end of the drop.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/store/path_helpers.h"
#include "core/store/store.h"

namespace wq {

struct ShortcutTarget {
    std::wstring Path;
    std::wstring Arguments;
};

// The machine's answers about the dropped files.
struct DropProbes {
    std::function<PathKind(const std::wstring& path)> kindOf;
    // Empty when the file cannot be read as a shell link.
    std::function<std::optional<ShortcutTarget>(const std::wstring& lnkFile)> readShortcut;
    std::function<std::wstring(const std::wstring& urlFile)> readUrl;
    std::function<std::wstring(const std::wstring& folder)> folderName;
};

enum class DropStep {
    Add,              // write `item` and show it as a row
    Skip,             // neither file nor folder
    StopNoList,       // no list is shown: this and the remaining paths are ignored
    StopBadShortcut,  // a shortcut without an existing target file: tell, then stop
};

struct DroppedPath {
    DropStep step = DropStep::Skip;
    TIniInfo item;
};

DroppedPath PlanDroppedPath(const std::wstring& path, const TPList& current,
                            const DropProbes& probes);

// Dropped web shortcuts show the browser's icon; the test is the one the
// add dialog's rows use.
bool LooksLikeWebTarget(const std::wstring& target);

}  // namespace wq
