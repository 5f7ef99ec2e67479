// A file's size as the windows show it: bytes, KB, MB or GB with two decimals.
#pragma once

#include <cstdint>
#include <string>

namespace wq {

// Empty for 0, "<n>   Byte(s)" below 1 KB, then "%.2f   KB", "%.2f   MB", "%.2f   GB".
std::wstring SizeText(uint64_t bytes);

}  // namespace wq
