// Paths the build hands over are Unix paths when the tests run under Wine;
// Wine shows the Unix root as drive Z:.
#pragma once

#include <string>

#include "core/text/unicode.h"

namespace wq {

inline std::wstring BuildPath(const char* path) {
    std::wstring wide = Utf8ToWide(path);
    if (!wide.empty() && wide[0] == L'/') {
        wide.insert(0, L"Z:");
        for (wchar_t& c : wide) c = c == L'/' ? L'\\' : c;
    }
    return wide;
}

}  // namespace wq
