/*
 * Tells which shortcut files in a folder are new since the last listing by keeping a set of their
 * case-folded names. The constructor seeds the set. Each TakeNew reports the unseen names and then
 * replaces the set with the current listing. A shortcut that drops out of one listing therefore
 * counts as new when it comes back.
 */
#include "core/desktop/shortcut_snapshot.h"

#include "core/store/path_helpers.h"
#include "core/text/unicode.h"

namespace wq {

namespace {

std::set<std::wstring> FoldedShortcutNames(const std::vector<std::wstring>& fileNames) {
    std::set<std::wstring> names;
    for (const std::wstring& name : fileNames)
        if (IsShortcutFileName(name)) names.insert(FoldCaseCopy(name));
    return names;
}

}  // namespace

bool IsShortcutFileName(std::wstring_view fileName) {
    // The extension is taken from the last dot, so "a.b.lnk" is checked as ".lnk"; a name without
    // a dot is never a shortcut.
    size_t dot = fileName.rfind(L'.');
    return dot != std::wstring_view::npos &&
           GetFileKind(fileName.substr(dot)) == FileKind::Shortcut;
}

ShortcutSnapshot::ShortcutSnapshot(const std::vector<std::wstring>& fileNames)
    : known_(FoldedShortcutNames(fileNames)) {}

std::vector<std::wstring> ShortcutSnapshot::TakeNew(const std::vector<std::wstring>& fileNames) {
    std::vector<std::wstring> fresh;
    for (const std::wstring& name : fileNames)
        if (IsShortcutFileName(name) && !known_.contains(FoldCaseCopy(name))) fresh.push_back(name);
    // The set is replaced, not extended, so names no longer listed are forgotten.
    known_ = FoldedShortcutNames(fileNames);
    return fresh;
}

}  // namespace wq
