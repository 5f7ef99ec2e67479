// Folder and environment look-ups of the shell.
#pragma once

#include <string>
#include <string_view>

namespace wq {

// The path of a shell special folder (a CSIDL number), created when missing,
// without a trailing backslash; empty when the shell has none.
std::wstring GetSpecialFolder(int csidl);

// The variable's value (empty when unset) followed by the suffix.
std::wstring GetEnvPath(std::wstring_view variable, std::wstring_view suffix);

// FolderDisplayName with the volume labels of this machine.
std::wstring FolderDisplayName(std::wstring_view path);

}  // namespace wq
