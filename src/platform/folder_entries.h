// The entries of one folder as the file system lists them.
#pragma once

#include <functional>
#include <string>

namespace wq {

struct FolderEntry {
    std::wstring name;
    bool folder = false;
    bool link = false;  // a reparse point: a link or junction to elsewhere
};

// Every entry of `folder` (ending in "\"), "." and ".." included, in the file
// system's order; nothing when no folder is there.
void EnumerateFolderEntries(const std::wstring& folder,
                            const std::function<void(const FolderEntry& entry)>& onEntry);

// The same, by name only. Fits GetDirFiles.
void EnumerateFolder(const std::wstring& folder,
                     const std::function<void(const std::wstring& name)>& onEntry);

}  // namespace wq
