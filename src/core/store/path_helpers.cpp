/*
 * Pure string rules for Windows paths: the kind of file an extension names, the file name or the
 * extension split off a path, a folder's display name and the text between two markers. Nothing
 * here touches the file system; a volume label comes only from the caller's reader.
 */
#include "core/store/path_helpers.h"

#include "core/text/unicode.h"

namespace wq {

FileKind GetFileKind(std::wstring_view extension) {
    const std::wstring upper = AsciiUpper(extension);
    if (upper == L".EXE") return FileKind::Program;
    if (upper == L".LNK") return FileKind::Shortcut;
    if (upper == L".URL") return FileKind::InternetShortcut;
    return FileKind::Other;
}

std::wstring_view FileNameOf(std::wstring_view path) {
    // The colon counts as a separator too, so "C:name" gives "name"; with no separator the whole
    // path is the name.
    size_t separator = path.find_last_of(L"\\/:");
    return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

std::wstring PathWithoutExt(std::wstring_view path) {
    std::wstring_view name = FileNameOf(path);
    // The dot is looked for only in the name, so a dotted folder stays intact. Example:
    // "C:\a\b.txt" has the name "b.txt" and the dot at 1, so it keeps 10 - 5 + 1 = 6 characters,
    // "C:\a\b".
    size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos) return std::wstring(path);
    return std::wstring(path.substr(0, path.size() - name.size() + dot));
}

std::wstring FolderDisplayName(std::wstring_view path, const VolumeLabelReader& labelOf) {
    // Only a backslash separates here, unlike FileNameOf, so "a/b" comes back whole.
    if (!path.ends_with(L'\\')) {
        size_t separator = path.rfind(L'\\');
        return std::wstring(separator == std::wstring_view::npos ? path
                                                                 : path.substr(separator + 1));
    }
    // A path such as "D:\" asks the reader, and the path itself is shown when the reader gives
    // nothing.
    std::optional<std::wstring> label = labelOf(std::wstring(path));
    return label ? *label : std::wstring(path);
}

std::wstring TextBetween(std::wstring_view text, std::wstring_view first, std::wstring_view last) {
    size_t start = text.find(first);
    size_t end = text.find(last);
    if (start == std::wstring_view::npos || end == std::wstring_view::npos) return {};
    start += first.size();
    // Each marker's first occurrence is taken on its own. With "[x]", "[" and "]", start becomes 1
    // and end is 2, giving "x"; a `last` found before the end of `first` gives empty.
    return end > start ? std::wstring(text.substr(start, end - start)) : std::wstring();
}

}  // namespace wq
