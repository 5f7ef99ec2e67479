/*
 * Turns byte counts and progress into the short texts the windows show. It picks the unit by
 * comparing against powers of 1024 and formats through snprintf before widening the result.
 */
#include "core/text/size_text.h"

#include <cstdio>

namespace wq {
namespace {

constexpr uint64_t kKilo = 1024;
constexpr uint64_t kMega = kKilo * 1024;
constexpr uint64_t kGiga = kMega * 1024;

// Formatted in narrow characters: swprintf differs between the C libraries.
std::wstring Formatted(const char* format, double value) {
    // The formatted text is plain ASCII, so widening each char on its own gives the same
    // characters.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

std::wstring Scaled(uint64_t bytes, uint64_t unit, const char* format) {
    return Formatted(format, static_cast<double>(bytes) / static_cast<double>(unit));
}

}  // namespace

std::wstring SizeText(uint64_t bytes) {
    if (bytes == 0) return {};
    if (bytes < kKilo) return std::to_wstring(bytes) + L"   Byte(s)";
    // 1536 bytes gives 1.5, so "1.50   KB"; 1023 bytes was caught above as "1023   Byte(s)".
    if (bytes < kMega) return Scaled(bytes, kKilo, "%.2f   KB");
    if (bytes < kGiga) return Scaled(bytes, kMega, "%.2f   MB");
    return Scaled(bytes, kGiga, "%.2f   GB");
}

std::wstring PercentText(uint64_t done, uint64_t total) {
    if (total == 0) return L"0%";
    // "%.0f" rounds, so 2 of 3 gives "67%" and 1 of 3 gives "33%".
    return Formatted("%.0f%%", 100.0 * static_cast<double>(done) / static_cast<double>(total));
}

}  // namespace wq
