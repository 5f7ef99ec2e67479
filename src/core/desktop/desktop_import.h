// What the shortcuts on the desktops give a list when the user imports them.
#pragma once

#include <string>
#include <vector>

#include "core/launch/run_item.h"

namespace wq {

struct DesktopShortcut {
    std::wstring file;  // the .lnk file's full path
    std::wstring target;
    std::wstring arguments;
};

// Programs only (targets ending in ".exe"), each named after its shortcut
// file; names the store cannot hold are passed over, and a later shortcut of
// a name replaces the earlier one in its place, as writing it would.
std::vector<ItemRow> DesktopImportRows(const std::vector<DesktopShortcut>& shortcuts);

}  // namespace wq
