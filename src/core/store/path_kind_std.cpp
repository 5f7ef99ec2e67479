/*
 * Classifies a path through std::filesystem::status: an empty path, any error or a nonexistent
 * path is Missing, a directory is a Folder, and anything else that exists is a File.
 */
#include <filesystem>

#include "core/store/path_helpers.h"

namespace wq {

PathKind GetPathKind(std::wstring_view path) {
    if (path.empty()) return PathKind::Missing;
    std::error_code error;
    auto status = std::filesystem::status(std::filesystem::path(path), error);
    if (error || !std::filesystem::exists(status)) return PathKind::Missing;
    return std::filesystem::is_directory(status) ? PathKind::Folder : PathKind::File;
}

}  // namespace wq
