/*
 * Reads the last dot-separated field of a version string as a signed integer, falling back to 0
 * for anything that is not one.
 */
#include "core/text/version_text.h"

#include <limits>

#include "core/text/unicode.h"

namespace wq {

int LastVersionNumber(std::wstring_view version) {
    size_t dot = version.rfind(L'.');
    std::wstring_view text =
        TrimBlanks(dot == std::wstring_view::npos ? version : version.substr(dot + 1));
    bool negative = text.starts_with(L'-');
    if (negative || text.starts_with(L'+')) text.remove_prefix(1);
    if (text.empty()) return 0;
    // A magnitude of 2147483648 is allowed so that "-2147483648" parses. The same digits without a
    // minus sign fail the final check and give 0.
    constexpr long long kLimit = -static_cast<long long>(std::numeric_limits<int>::min());
    long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return 0;
        value = value * 10 + (c - L'0');
        if (value > kLimit) return 0;
    }
    if (negative) value = -value;
    return value > std::numeric_limits<int>::max() ? 0 : static_cast<int>(value);
}

}  // namespace wq
