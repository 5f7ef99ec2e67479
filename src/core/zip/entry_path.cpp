/*
 * Checks an archive entry name part by part and rebuilds it with "\" between parts, returning
 * nothing as soon as one part or the shape of the whole name is refused. A part must be non-empty,
 * not end in a dot or blank, contain no forbidden character and not be a device name; a single
 * trailing separator marks a folder.
 */
#include "core/zip/entry_path.h"

#include <array>

#include "core/text/unicode.h"

namespace wq::zip {
namespace {

bool IsSeparator(wchar_t c) {
    return c == L'/' || c == L'\\';
}

bool IsForbiddenCharacter(wchar_t c) {
    // Everything below 0x20 is refused, so tabs and newlines too; ":" also refuses drive letters
    // such as "C:" and stream names.
    return c < 0x20 || c == 0x7F ||
           std::wstring_view(L":<>\"|?*").find(c) != std::wstring_view::npos;
}

// Windows opens a device for these names whatever extension follows them.
bool IsDeviceName(std::wstring_view part) {
    // Only the text before the first dot counts, and its trailing blanks are dropped, so
    // "nul.tar.gz" and "con .txt" both match.
    std::wstring_view base = part.substr(0, part.find(L'.'));
    while (!base.empty() && base.back() == L' ') base.remove_suffix(1);
    const std::wstring upper = AsciiUpper(base);
    static constexpr std::array<std::wstring_view, 6> kPlain{L"CON", L"PRN",    L"AUX",
                                                             L"NUL", L"CONIN$", L"CONOUT$"};
    for (std::wstring_view device : kPlain)
        if (upper == device) return true;
    // Only four-character names are tested, so "COM1" to "COM9" match and "COM0" or "COM10" do
    // not.
    if (upper.size() != 4 || (!upper.starts_with(L"COM") && !upper.starts_with(L"LPT")))
        return false;
    const wchar_t digit = upper[3];
    // Superscript one, two and three count as digits here too.
    return (digit >= L'1' && digit <= L'9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

bool IsSafePart(std::wstring_view part) {
    // "." and ".." end in a dot, so they are refused here along with "a." and "a ".
    if (part.empty() || part.back() == L'.' || part.back() == L' ') return false;
    for (wchar_t c : part)
        if (IsForbiddenCharacter(c)) return false;
    return !IsDeviceName(part);
}

}  // namespace

std::optional<EntryPath> SafeEntryPath(std::wstring_view name) {
    // A leading separator refuses "/x" as well as "\\server" UNC names.
    if (name.empty() || IsSeparator(name.front())) return std::nullopt;
    EntryPath path;
    if (IsSeparator(name.back())) {
        path.folder = true;
        name.remove_suffix(1);
    }
    while (!name.empty()) {
        size_t cut = 0;
        while (cut < name.size() && !IsSeparator(name[cut])) ++cut;
        std::wstring_view part = name.substr(0, cut);
        if (!IsSafePart(part)) return std::nullopt;
        if (!path.relative.empty()) path.relative += L'\\';
        path.relative += part;
        name.remove_prefix(cut);
        if (!name.empty()) {
            // A separator inside the name moves on to the next part; for "a//b" the next part is
            // empty and IsSafePart refuses it.
            name.remove_prefix(1);
            if (name.empty()) return std::nullopt;  // "a//" or "a/\"
        }
    }
    if (path.relative.empty()) return std::nullopt;
    return path;
}

}  // namespace wq::zip
