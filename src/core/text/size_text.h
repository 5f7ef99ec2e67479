// A file's size as the windows show it: bytes, KB, MB or GB with two decimals.
#pragma once

#include <cstdint>
#include <string>

namespace wq {

// Empty for 0, "<n>   Byte(s)" below 1 KB, then "%.2f   KB", "%.2f   MB", "%.2f   GB".
std::wstring SizeText(uint64_t bytes);

// How much of `total` is done, "%.0f%%"; "0%" while the total is unknown (0).
std::wstring PercentText(uint64_t done, uint64_t total);

}  // namespace wq
