/*
 * Checks a buoy module's file name, taken from the end of a download address, and compares two
 * SHA-256 digests as hexadecimal text with either case accepted.
 */
#include "core/shell/buoy_download.h"

#include "core/text/unicode.h"
#include "core/zip/entry_path.h"

namespace wq {
namespace {

constexpr std::wstring_view kModuleExtension = L".dll";
constexpr size_t kSha256HexDigits = 64;

bool IsHexDigit(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

bool IsSha256Hex(std::wstring_view text) {
    if (text.size() != kSha256HexDigits) return false;
    for (wchar_t c : text)
        if (!IsHexDigit(c)) return false;
    return true;
}

}  // namespace

std::optional<std::wstring> BuoyModuleFileName(std::wstring_view address) {
    const size_t slash = address.rfind(L'/');
    std::wstring_view name = slash == std::wstring_view::npos ? address : address.substr(slash + 1);
    // The name must be longer than ".dll", so ".dll" alone is refused. Example: "a/b/Buoy.DLL"
    // gives "Buoy.DLL".
    if (name.size() <= kModuleExtension.size() ||
        !EqualsNoCase(name.substr(name.size() - kModuleExtension.size()), kModuleExtension) ||
        name.find(L'\\') != std::wstring_view::npos || name.find(L"..") != std::wstring_view::npos)
        return std::nullopt;
    // The archive entries' rule refuses devices, streams and wildcards.
    std::optional<zip::EntryPath> safe = zip::SafeEntryPath(name);
    // The archive rule must accept the name unchanged and not as a folder; if it would rewrite the
    // name, the name is refused rather than replaced.
    if (!safe || safe->folder || safe->relative != name) return std::nullopt;
    return std::wstring(name);
}

bool DigestMatches(std::wstring_view expected, std::wstring_view actual) {
    // Both digests must pass the format check, so two equal malformed texts do not match.
    return IsSha256Hex(expected) && IsSha256Hex(actual) && EqualsNoCase(expected, actual);
}

}  // namespace wq
