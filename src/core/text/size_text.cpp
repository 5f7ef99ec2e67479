#include "core/text/size_text.h"

#include <cstdio>

namespace wq {
namespace {

constexpr uint64_t kKilo = 1024;
constexpr uint64_t kMega = kKilo * 1024;
constexpr uint64_t kGiga = kMega * 1024;

std::wstring Scaled(uint64_t bytes, uint64_t unit, const char* format) {
    // Formatted in narrow characters: swprintf differs between the C libraries.
    char text[64];
    std::snprintf(text, sizeof text, format,
                  static_cast<double>(bytes) / static_cast<double>(unit));
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

}  // namespace

std::wstring SizeText(uint64_t bytes) {
    if (bytes == 0) return {};
    if (bytes < kKilo) return std::to_wstring(bytes) + L"   Byte(s)";
    if (bytes < kMega) return Scaled(bytes, kKilo, "%.2f   KB");
    if (bytes < kGiga) return Scaled(bytes, kMega, "%.2f   MB");
    return Scaled(bytes, kGiga, "%.2f   GB");
}

}  // namespace wq
