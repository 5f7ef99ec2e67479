// What the item tools of the item menu decide from a row's texts alone.
#pragma once

#include <string>
#include <string_view>

namespace wq {

// The extension of the path's file name, dot included; empty without one.
std::wstring_view ExtensionOf(std::wstring_view path);

// A program the SendTo menu can take: the extension, upper-cased, is ".EXE".
bool IsSendToProgram(std::wstring_view target);

// A file icons are taken from: the trimmed path ends in ".EXE" or ".DLL".
bool HoldsIcons(std::wstring_view target);

// Explorer's parameters that open a new window on the file's folder with the
// file selected. The path is always quoted: a comma in it would end the
// /select argument as surely as a blank.
std::wstring ExplorerSelectParameters(std::wstring_view path);

// "共提取图标 → <count> 个."
std::wstring IconCountText(int count);

}  // namespace wq
