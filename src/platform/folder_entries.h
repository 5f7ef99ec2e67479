// The entries of one folder as the file system lists them.
#pragma once

#include <functional>
#include <string>

namespace wq {

// Every entry of `folder` (ending in "\"), whatever its attributes, "." and
// ".." included, in the file system's order; nothing when no folder is there.
// Fits GetDirFiles.
void EnumerateFolder(const std::wstring& folder,
                     const std::function<void(const std::wstring& name)>& onEntry);

}  // namespace wq
