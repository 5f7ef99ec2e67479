// The skins the settings dialog offers: each name stands for the skin file
// Skins\<name>.skn and its preview picture Images\SKINIMG\<name>.jpg.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace wq {

std::span<const std::wstring_view> SkinNames();

// The skin's name in a stored skin file's path: the file name without its
// last four characters (".skn"); empty for a shorter name.
std::wstring SkinNameOf(std::wstring_view skinFile);

std::wstring SkinFileOf(const std::wstring& programFolder, std::wstring_view name);
std::wstring SkinPreviewOf(const std::wstring& programFolder, std::wstring_view name);

}  // namespace wq
