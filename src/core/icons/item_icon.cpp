/*
 * Picks the system icon index for an item row. Relative paths are first resolved under the program
 * folder. Each candidate path must pass a length check and an existence check through the probes
 * before the shell is asked for its icon index.
 */
#include "core/icons/item_icon.h"

#include "core/launch/run_item.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

bool StartsWithHttp(std::wstring_view target) {
    return target.size() >= 4 && EqualsNoCase(target.substr(0, 4), L"HTTP");
}

// The longest path Windows has (with the "\\?\" prefix): a longer target
// names nothing on disk, and asking the system about one can take long.
constexpr size_t kMaxPathLength = 32767;

bool IsPathLength(std::wstring_view path) {
    return !path.empty() && path.size() <= kMaxPathLength;
}

}  // namespace

int GetItemIconIndex(std::wstring_view target, std::wstring_view arguments,
                     std::wstring_view iconFile, int browserIndex, int errorIndex,
                     const IconProbes& probes) {
    auto existingFile = [&](std::wstring_view path) {
        std::wstring resolved = InProgramFolder(path, probes.programFolder);
        return IsPathLength(resolved) && probes.isFile(resolved) ? resolved : std::wstring();
    };
    // The icon file counts only when it resolves to an existing file; an empty result here means
    // falling back to the browser or the target.
    std::wstring icon = existingFile(iconFile);
    if (StartsWithHttp(target)) {
        if (!icon.empty()) return probes.sysIconIndex(icon);
        std::wstring browser = existingFile(arguments);
        return browser.empty() ? browserIndex : probes.sysIconIndex(browser);
    }
    std::wstring path = InProgramFolder(target, probes.programFolder);
    bool present = IsPathLength(path) && (probes.isFile(path) || probes.isFolder(path));
    if (!present) return errorIndex;
    return probes.sysIconIndex(icon.empty() ? path : icon);
}

}  // namespace wq
