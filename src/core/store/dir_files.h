// The files of one folder whose extension matches, for the desktop import and
// the backup. The listing itself comes from the caller (the platform's folder
// enumeration), so the matching rules stay here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wq {

// Whether a file name matches a search pattern: "*" stands for any run of
// characters, "?" for one; letters compare without case, as the file system
// does. "*.*" takes every name, with or without a dot.
bool MatchesFilePattern(std::wstring_view name, std::wstring_view pattern);

// Calls `onEntry` with the name of every entry of `folder` (ending in "\"),
// "." and ".." included, in the file system's order; nothing when no folder
// is there.
using FolderEnumerator = std::function<void(
    const std::wstring& folder, const std::function<void(const std::wstring& name)>& onEntry)>;

// Full paths of the entries whose extension equals `extension` (letters a-z
// compared without case); ".*" takes every entry, sub-folders included. No
// recursion. `beforeEntry` runs before each entry, so the window can keep
// processing its messages during a long listing.
std::vector<std::wstring> GetDirFiles(std::wstring_view folder, std::wstring_view extension,
                                      const FolderEnumerator& enumerate,
                                      const std::function<void()>& beforeEntry = {});

}  // namespace wq
