// What each path dropped on the item list view becomes: an item of the shown
// list, nothing, or the end of the drop; and what paths chosen in Explorer
// become on the batch-add page.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/launch/run_item.h"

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

// The pending rows of the batch-add page that paths handed over by the
// Explorer entry give, in order: each as a drop would make it an item. A
// path a drop would skip or stop at is passed over, so the others still come.
std::vector<ItemRow> HandedRows(const std::vector<std::wstring>& paths, const DropProbes& probes);

// Dropped web shortcuts show the browser's icon; the test is the one the
// add dialog's rows use.
bool LooksLikeWebTarget(const std::wstring& target);

}  // namespace wq
