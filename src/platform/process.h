// The running program: where it lives and how it finds its modules.
#pragma once

#include <string>

namespace wq {

// Modules are loaded by full path; the current directory must never supply one.
void ExcludeCurrentDirectoryFromDllSearch();

// The executable's full path; empty when it cannot be had.
std::wstring ExecutablePath();

// The executable's folder with its trailing backslash. Relative paths of the
// program resolve against it, never against the current directory.
std::wstring ProgramFolder();

bool FileExists(const std::wstring& path);

}  // namespace wq
