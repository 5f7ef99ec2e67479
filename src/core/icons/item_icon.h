// Which icon an item row shows: decided from the row and a few questions to
// the file system and the shell, so the rule is testable anywhere.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace wq {

struct IconProbes {
    std::wstring programFolder;  // with its trailing backslash
    std::function<bool(const std::wstring&)> isFile;
    std::function<bool(const std::wstring&)> isFolder;
    std::function<int(const std::wstring&)> sysIconIndex;
};

// Relative paths lie under the program folder (InProgramFolder).
// Web items: their icon file, else their own browser, else the browser index.
// Others: the error index when the target is gone; else their icon file, else
// the target's own icon.
int GetItemIconIndex(std::wstring_view target, std::wstring_view arguments,
                     std::wstring_view iconFile, int browserIndex, int errorIndex,
                     const IconProbes& probes);

}  // namespace wq
