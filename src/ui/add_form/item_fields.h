// What the two pages that add items share: the machine's answers about
// paths, the pickers that fill a page's path, name and arguments fields, and
// their list boxes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/add_form/item_entry.h"

namespace wq::ui {

// Relative paths are asked about in the program folder, where they are
// started from.
EntryProbes SystemEntryProbes(const std::wstring& programFolder);

// A page's entry fields, by control id.
struct EntryFields {
    HWND page;
    int address;
    int name;
    int arguments;
};

// One program or shortcut: the path, and the program's name or the
// shortcut's target, name and arguments go into the fields. A shortcut
// without a target file is warned about.
void BrowseProgram(const EntryFields& fields, const EntryProbes& probes);
// One folder: its path and its name go into the fields.
void BrowseFolder(const EntryFields& fields);
// Many programs and shortcuts; none when the user cancelled.
std::vector<std::wstring> PickProgramFiles(HWND page);

// A drop-down list with these entries and the first one selected; empty for none.
void FillDropDown(HWND box, const std::vector<std::wstring>& entries);

}  // namespace wq::ui
