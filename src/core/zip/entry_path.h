// Where an archive entry may be unpacked: a path below one folder, by the
// file name rules of Windows, or nowhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wq::zip {

struct EntryPath {
    std::wstring relative;  // folders joined by "\", no leading or trailing one
    bool folder = false;    // the entry stands for a folder ("name/")
    bool operator==(const EntryPath&) const = default;
};

// Refuses names that could reach outside the folder or name something other
// than a plain file there: absolute and UNC paths, drive letters, ".." and
// ".", device names (CON, NUL, COM1, LPT1, ... with any extension), streams
// (":"), trailing dots or blanks, control and wildcard characters, empty
// parts. "/" and "\" both separate folders.
std::optional<EntryPath> SafeEntryPath(std::wstring_view name);

}  // namespace wq::zip
