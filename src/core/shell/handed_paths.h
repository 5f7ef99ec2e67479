// The paths that the Explorer entry (SysMenu.dll) hands to the running
// program in one WM_COPYDATA message, and the program it starts when none
// runs. The program checks every block it gets: any process may send one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wq {

// COPYDATASTRUCT::dwData of a block of handed paths ("WQHF").
inline constexpr uintptr_t kHandedPathsTag = 0x57514846;
// The entry's caption while the registry holds none.
inline constexpr wchar_t kDefaultMenuName[] = L"添加到 → Wq-Lunquo";

// Each path followed by a null character.
std::wstring EncodeHandedPaths(const std::vector<std::wstring>& paths);

// The paths of a block, or nothing when any part of it is not the full path
// of a file or folder on a drive or a network share: the block is refused whole.
std::optional<std::vector<std::wstring>> DecodeHandedPaths(const void* data, size_t bytes);

// The program to start: `Path` (its folder) and `FileName`, as the program
// records them at start-up; before its first start-up, the folder of the
// store file `FileConfig` that registering the entry records. Empty when
// neither names a folder.
std::wstring ProgramToStart(std::wstring_view path, std::wstring_view fileName,
                            std::wstring_view fileConfig);

}  // namespace wq
