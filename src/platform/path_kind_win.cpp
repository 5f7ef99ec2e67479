#include <windows.h>

#include <string>

#include "core/store/path_helpers.h"

namespace wq {

// The standard library's file system status would do, but it links in the
// stream and locale machinery, and Windows would then read it into memory at
// every start.
PathKind GetPathKind(std::wstring_view path) {
    if (path.empty()) return PathKind::Missing;
    const DWORD attributes = GetFileAttributesW(std::wstring(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
}

}  // namespace wq
