/*
 * Walks a folder tree depth-first. SearchFolder reports each matching file of one folder and
 * recurses into each sub-folder at the point where the listing reaches it. SearchFiles adds the
 * trailing backslash to the start folder and sends the finish event once the walk returns.
 */
#include "platform/file_search.h"

#include "core/store/dir_files.h"
#include "platform/folder_entries.h"

namespace wq {
namespace {

void SearchFolder(const std::wstring& folder, std::wstring_view pattern, bool subFolders,
                  const FileSearchEvents& events) {
    EnumerateFolderEntries(folder, [&](const FolderEntry& entry) {
        if (!entry.folder) {
            if (MatchesFilePattern(entry.name, pattern) && events.FileMatch)
                events.FileMatch(folder, entry.name);
        } else if (subFolders && entry.name != L"." && entry.name != L".." && !entry.link) {
            SearchFolder(folder + entry.name + L"\\", pattern, subFolders, events);
        }
    });
}

}  // namespace

void SearchFiles(const std::wstring& folder, std::wstring_view pattern, bool subFolders,
                 const FileSearchEvents& events) {
    // "\" alone would name the root of the current drive.
    if (!folder.empty()) {
        SearchFolder(folder.ends_with(L'\\') ? folder : folder + L'\\', pattern, subFolders,
                     events);
    }
    // Sent even for an empty folder, so callers always get an end.
    if (events.SearchFinish) events.SearchFinish();
}

}  // namespace wq
