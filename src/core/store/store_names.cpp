#include "core/store/store_names.h"

#include "core/store/store.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

constexpr wchar_t kEqualsText[] = L"名称中不能含有 \"=\".";
// A bar's list file is bar + "_List.ini": one file-name part of at most 255.
constexpr size_t kMaxBarNameLength = 255 - store::kListFileSuffix.size();

// Names are keys and section names on lines of their own: a line break would
// split one, and other control characters or a lone surrogate (which UTF-8
// cannot hold) would not read back as they were typed.
std::optional<std::wstring> CheckCharacters(std::wstring_view name) {
    for (wchar_t c : name) {
        if (c < 0x20 || c == 0x7F) return L"名称中不能含有换行符等控制字符.";
    }
    if (HasUnpairedSurrogate(name)) return L"名称中含有无效的 Unicode 字符.";
    return std::nullopt;
}

// A name is a key before its "=" and, for bars and lists, a section name
// before its "]": either character would cut it short when it is read back.
// A key line that starts with ";" is a comment, which no reader lists.
std::optional<std::wstring> CheckSectionName(std::wstring_view name, std::wstring_view what) {
    name = TrimBlanks(name);
    if (name.empty()) return std::wstring(what) + L"名称不能为空.";
    if (auto refused = CheckCharacters(name)) return refused;
    if (name.find(L'=') != std::wstring_view::npos) return std::wstring(kEqualsText);
    if (name.find(L']') != std::wstring_view::npos) return L"名称中不能含有 \"]\".";
    if (name.starts_with(L';')) return L"名称不能以 \";\" 开头.";
    return std::nullopt;
}

bool IsFileNameCharacter(wchar_t c) {
    return c >= 0x20 && std::wstring_view(L"\\/:*?\"<>|").find(c) == std::wstring_view::npos;
}

}  // namespace

std::optional<std::wstring> CheckBarName(std::wstring_view name) {
    if (auto refused = CheckSectionName(name, L"大项")) return refused;
    name = TrimBlanks(name);
    std::wstring folded = FoldCaseCopy(name);
    // The store file's own sections.
    if (folded == FoldCaseCopy(store::kBarList) || folded == FoldCaseCopy(store::kRestoreList))
        return L"\"" + std::wstring(name) + L"\" 是保留的名称, 请使用其他大项名称.";
    // The bar's name is also the name of its list file.
    for (wchar_t c : name) {
        if (!IsFileNameCharacter(c)) return L"大项名称中不能含有 \\ / : * ? \" < > | 等字符.";
    }
    if (name.size() > kMaxBarNameLength)
        return L"大项名称过长, 最多 " + std::to_wstring(kMaxBarNameLength) + L" 个字符.";
    return std::nullopt;
}

std::optional<std::wstring> CheckListName(std::wstring_view name) {
    if (auto refused = CheckSectionName(name, L"列表")) return refused;
    // In a bar's section, a key with "I-" anywhere is an icon key, not a list.
    if (IsListIconKey(name)) return L"列表名称中不能含有 \"I-\".";
    return std::nullopt;
}

std::optional<std::wstring> CheckItemName(std::wstring_view name) {
    name = TrimBlanks(name);
    if (name.empty()) return L"Lunquo名称不能为空.";
    if (auto refused = CheckCharacters(name)) return refused;
    if (name.find(L'=') != std::wstring_view::npos) return std::wstring(kEqualsText);
    // Such keys hold another item's arguments or icon.
    if (IsAuxiliaryKey(name)) return L"Lunquo名称不能以 \"A-\" 或 \"I-\" 开头.";
    // A line that starts so is a comment or a section header, not a key.
    if (name.starts_with(L';') || name.starts_with(L'['))
        return L"Lunquo名称不能以 \";\" 或 \"[\" 开头.";
    return std::nullopt;
}

}  // namespace wq
