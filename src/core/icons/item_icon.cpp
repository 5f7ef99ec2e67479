#include "core/icons/item_icon.h"

namespace wq {
namespace {

bool IsRooted(std::wstring_view path) {
    bool driveLetter = path.size() >= 2 && path[1] == L':';
    return driveLetter || path.starts_with(L'\\') || path.starts_with(L'/');
}

bool StartsWithHttp(std::wstring_view target) {
    static constexpr std::wstring_view kHttp = L"HTTP";
    if (target.size() < kHttp.size()) return false;
    for (size_t i = 0; i < kHttp.size(); ++i) {
        wchar_t c = target[i];
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
        if (c != kHttp[i]) return false;
    }
    return true;
}

}  // namespace

std::wstring ResolveAgainstProgramFolder(std::wstring_view path, std::wstring_view programFolder) {
    if (path.empty() || IsRooted(path)) return std::wstring(path);
    return std::wstring(programFolder) + std::wstring(path);
}

int GetItemIconIndex(std::wstring_view target, std::wstring_view arguments,
                     std::wstring_view iconFile, int browserIndex, int errorIndex,
                     const IconProbes& probes) {
    auto existingFile = [&](std::wstring_view path) {
        std::wstring resolved = ResolveAgainstProgramFolder(path, probes.programFolder);
        return !resolved.empty() && probes.isFile(resolved) ? resolved : std::wstring();
    };
    std::wstring icon = existingFile(iconFile);
    if (StartsWithHttp(target)) {
        if (!icon.empty()) return probes.sysIconIndex(icon);
        std::wstring browser = existingFile(arguments);
        return browser.empty() ? browserIndex : probes.sysIconIndex(browser);
    }
    std::wstring path = ResolveAgainstProgramFolder(target, probes.programFolder);
    bool present = !path.empty() && (probes.isFile(path) || probes.isFolder(path));
    if (!present) return errorIndex;
    return probes.sysIconIndex(icon.empty() ? path : icon);
}

}  // namespace wq
