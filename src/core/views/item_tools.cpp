/*
 * Small tests and texts for item commands: extension checks on targets, the Explorer argument that
 * selects a file, and the icon count message.
 */
#include "core/views/item_tools.h"

#include "core/store/path_helpers.h"
#include "core/text/unicode.h"

namespace wq {

std::wstring_view ExtensionOf(std::wstring_view path) {
    std::wstring_view name = FileNameOf(path);
    size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos ? std::wstring_view() : name.substr(dot);
}

bool IsSendToProgram(std::wstring_view target) {
    return AsciiUpper(ExtensionOf(target)) == L".EXE";
}

bool HoldsIcons(std::wstring_view target) {
    // Unlike IsSendToProgram, surrounding blanks are trimmed first, and DLLs count too.
    std::wstring extension = AsciiUpper(ExtensionOf(TrimBlanks(target)));
    return extension == L".EXE" || extension == L".DLL";
}

std::wstring ExplorerSelectParameters(std::wstring_view path) {
    // "C:\a\b.exe" gives /n,/select,"C:\a\b.exe".
    return L"/n,/select,\"" + std::wstring(path) + L"\"";
}

std::wstring IconCountText(int count) {
    return L"共提取图标 → " + std::to_wstring(count) + L" 个.";
}

}  // namespace wq
