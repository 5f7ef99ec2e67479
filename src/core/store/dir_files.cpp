/*
 * Matches file names against wildcard patterns and filters a caller-supplied folder listing by
 * extension. GetDirFiles makes the folder end in a backslash, passes it to the enumerator and
 * keeps full paths of matching entries.
 */
#include "core/store/dir_files.h"

#include "core/text/unicode.h"

namespace wq {
namespace {

std::wstring_view ExtensionOf(std::wstring_view name) {
    size_t dot = name.rfind(L'.');
    // The text from the last dot on, so "a.tar.gz" gives ".gz"; a name without a dot gives an
    // empty extension.
    return dot == std::wstring_view::npos ? std::wstring_view() : name.substr(dot);
}

}  // namespace

bool MatchesFilePattern(std::wstring_view name, std::wstring_view pattern) {
    if (pattern == L"*.*") return true;
    // Greedy, going back to the last "*" on a mismatch.
    size_t n = 0, p = 0;
    // star marks the last '*' seen and resume the name position it started at; on a mismatch the
    // star takes one more character, so for "a.txt" against "*.t?t" the '.' fails at 'a' and then
    // matches at position 1.
    size_t star = std::wstring_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == L'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++n;
            ++p;
        } else if (star != std::wstring_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

std::vector<std::wstring> GetDirFiles(std::wstring_view folder, std::wstring_view extension,
                                      const FolderEnumerator& enumerate,
                                      const std::function<void()>& beforeEntry) {
    std::wstring base(TrimBlanks(folder));
    // "\" alone would name the root of the current drive.
    if (base.empty()) return {};
    if (!base.ends_with(L'\\')) base += L'\\';
    const bool everything = extension == L".*";
    const std::wstring wanted = AsciiUpper(extension);

    std::vector<std::wstring> paths;
    enumerate(base, [&](const std::wstring& name) {
        // Runs for "." and ".." too, before they are skipped.
        if (beforeEntry) beforeEntry();
        if (name == L"." || name == L"..") return;
        if (everything || AsciiUpper(ExtensionOf(name)) == wanted) paths.push_back(base + name);
    });
    return paths;
}

}  // namespace wq
