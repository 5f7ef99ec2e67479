// The file search of the add and edit dialog's pages: a folder searched for
// the files whose names match a pattern ("*.txt"), with or without its
// sub-folders.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace wq {

struct FileSearchEvents {
    // Each file found, with its folder (ending in "\") and its name.
    std::function<void(const std::wstring& folder, const std::wstring& name)> FileMatch;
    // After the last file, also when none was found.
    std::function<void()> SearchFinish;
};

// Files come in the order the file system lists them, a sub-folder's where the
// sub-folder is listed. Patterns match as MatchesFilePattern says. Folders
// that link elsewhere are not entered, so that no search runs in a circle.
void SearchFiles(const std::wstring& folder, std::wstring_view pattern, bool subFolders,
                 const FileSearchEvents& events);

}  // namespace wq
