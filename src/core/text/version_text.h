// Reading the numbers of a version string.
#pragma once

#include <string_view>

namespace wq {

// The part after the last "." (all of it without one), trimmed, as an integer;
// 0 when it is not one. "1.0.0.37" gives 37.
int LastVersionNumber(std::wstring_view version);

}  // namespace wq
