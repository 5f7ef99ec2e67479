// Path rules of Windows, usable on any platform.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wq {

enum class PathKind { File = 1, Folder = 2, Missing = 3 };
// Asks the running platform's file system.
PathKind GetPathKind(std::wstring_view path);

enum class FileKind { Other = 0, Program = 1, Shortcut = 2, InternetShortcut = 3 };
FileKind GetFileKind(std::wstring_view extension);

std::wstring PathWithoutExt(std::wstring_view path);
std::wstring_view FileNameOf(std::wstring_view path);

// A folder's name, or for a path ending in a backslash the volume label when
// the volume can be asked (a drive root), else the path as it is.
using VolumeLabelReader = std::function<std::optional<std::wstring>(const std::wstring& root)>;
std::wstring FolderDisplayName(std::wstring_view path, const VolumeLabelReader& labelOf);

// The text after the first `first` and before the first `last`; empty when
// either is missing or they are out of order.
std::wstring TextBetween(std::wstring_view text, std::wstring_view first, std::wstring_view last);

}  // namespace wq
