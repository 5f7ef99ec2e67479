// Rules for a buoy module downloaded from an address in the news: the name
// it is stored under, and whether its digest is the one the news carried.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wq {

// The part of `address` after its last "/", when that is a plain file name
// ending in ".dll" (any case) that can only name a file in the buoy folder:
// no folders, drive or stream (":"), no "..", no device name, no wildcard.
std::optional<std::wstring> BuoyModuleFileName(std::wstring_view address);

// Whether `expected` is 64 hexadecimal digits (either case) naming the same
// SHA-256 as `actual`, which is hexadecimal too.
bool DigestMatches(std::wstring_view expected, std::wstring_view actual);

}  // namespace wq
