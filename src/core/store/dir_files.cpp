#include "core/store/dir_files.h"

#include "core/text/unicode.h"

namespace wq {
namespace {

std::wstring_view ExtensionOf(std::wstring_view name) {
    size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos ? std::wstring_view() : name.substr(dot);
}

}  // namespace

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
        if (beforeEntry) beforeEntry();
        if (name == L"." || name == L"..") return;
        if (everything || AsciiUpper(ExtensionOf(name)) == wanted) paths.push_back(base + name);
    });
    return paths;
}

}  // namespace wq
