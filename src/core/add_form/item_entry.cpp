/*
 * Holds the checks and conversions behind the two add pages. Small helpers test a typed name, look
 * up a bar's list file in the store's [BarList] section and test whether a list belongs to a bar.
 * The planning functions run their checks in a fixed order, and the first failure becomes the
 * refusal. Only when every check passes do they fill the TPList and the rows, whose names RowOf
 * trims. Facts about paths and shortcuts come only through EntryProbes.
 */
#include "core/add_form/item_entry.h"

#include <algorithm>

#include "core/config/config_keys.h"
#include "core/store/store_names.h"
#include "core/text/unicode.h"
#include "core/views/side_bar_model.h"

namespace wq {
namespace {

// ItemTarget puts this in front of an address that is neither an existing path nor an address with
// a scheme.
constexpr std::wstring_view kWebScheme = L"http://";

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsSchemeChar(wchar_t c) {
    return IsAsciiLetter(c) || (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.';
}

std::wstring Quoted(std::wstring_view text) {
    return L"\"" + std::wstring(text) + L"\"";
}

// The extension is taken after the last dot of the file name alone, so a dot in a folder name does
// not count. For example, "C:\a.b\run" has no dot in "run" and gives Other, while "x.tar.exe"
// gives the kind of ".exe".
FileKind FileKindOf(std::wstring_view path) {
    std::wstring_view name = FileNameOf(path);
    size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos ? FileKind::Other : GetFileKind(name.substr(dot));
}

// A file's name as an item's name.
std::wstring NameOfFile(std::wstring_view path) {
    return PathWithoutExt(FileNameOf(path));
}

// A blank name is no name; other names the store cannot hold get the store's reason.
std::optional<std::wstring> CheckTypedName(std::wstring_view name, std::wstring_view emptyText) {
    // A name of blanks only gets the page's own message. Other names go to CheckItemName
    // untrimmed, and RowOf trims them later.
    if (TrimBlanks(name).empty()) return std::wstring(emptyText);
    return CheckItemName(name);
}

// The list file of a bar; nothing when [BarList] names none for it, so that
// nothing is written into the TextFile folder's own path.
std::optional<std::wstring> BarListFile(TMyIni& store, std::wstring_view bar,
                                        std::wstring_view programFolder) {
    // [BarList] maps a bar to its list file name; an empty value means the bar has none.
    std::wstring fileName = store.ReadString(store::kBarList, bar);
    if (fileName.empty()) return std::nullopt;
    return ListFilePath(programFolder, fileName);
}

bool BarHasList(TMyIni& store, std::wstring_view bar, std::wstring_view list) {
    std::vector<std::wstring> lists = ReadListNames(store, bar);
    // List names are compared ignoring letter case, so "Tools" finds "tools".
    return std::any_of(lists.begin(), lists.end(),
                       [&](const std::wstring& name) { return EqualsNoCase(name, list); });
}

std::wstring NoSuchList(std::wstring_view bar, std::wstring_view list) {
    return L"大项 " + Quoted(bar) + L" 中已没有列表 " + Quoted(list) + L".";
}

ItemRow RowOf(std::wstring_view name, std::wstring target, std::wstring arguments) {
    // The name is stored without surrounding blanks, and the icon file starts empty.
    return {std::wstring(TrimBlanks(name)), std::move(target), std::move(arguments), L""};
}

}  // namespace

bool HasScheme(std::wstring_view address) {
    // Blanks are trimmed first so that leading spaces do not stop the scan at the first character.
    address = TrimBlanks(address);
    size_t length = 0;
    while (length < address.size() && IsSchemeChar(address[length])) ++length;
    return length >= 2 && IsAsciiLetter(address[0]) && address.substr(length).starts_with(L"://");
}

std::wstring ItemTarget(const std::wstring& address, const EntryProbes& probes) {
    if (probes.kindOf(address) != PathKind::Missing || HasScheme(address)) return address;
    return std::wstring(kWebScheme) + address;
}

std::wstring SingleAddCaption(SingleItemKind kind) {
    switch (kind) {
        case SingleItemKind::Application:
            return L"应用Lunquo";
        case SingleItemKind::Web:
            return L"网页Lunquo";
        case SingleItemKind::Folder:
            return L"目录Lunquo";
    }
    // Reached only for a value outside the enum; the caption is empty.
    return {};
}

std::wstring BatchAddCaption(BatchItemKind kind) {
    // Each batch caption is the AddLinks page's caption followed by the kind.
    std::wstring caption(PageInfo(AddPage::AddLinks).caption);
    switch (kind) {
        case BatchItemKind::Application:
            return caption + L" - 应用Lunquo";
        case BatchItemKind::Web:
            return caption + L" - 网页Lunquo";
        case BatchItemKind::Folder:
            return caption + L" - 目录Lunquo";
    }
    // Reached only for a value outside the enum; this is the bare page caption.
    return caption;
}

// Each kind has its own configuration key naming the bar its single adds go into.
std::wstring SingleAddBar(TMyIni& config, SingleItemKind kind) {
    switch (kind) {
        case SingleItemKind::Application:
            return Read(config, config::AppItem);
        case SingleItemKind::Web:
            return Read(config, config::WebItem);
        case SingleItemKind::Folder:
            return Read(config, config::DirItem);
    }
    return {};
}

ItemPlan PlanSingleAdd(const SingleAddInput& input, TMyIni& config, TMyIni& store,
                       std::wstring_view programFolder, const EntryProbes& probes) {
    ItemPlan plan;
    if (input.address.empty()) {
        plan.refusal = L"地址不能为空.";
    } else if (auto refused = CheckTypedName(input.name, L"名称不能为空.")) {
        plan.refusal = refused;
    } else if (std::wstring bar = SingleAddBar(config, input.kind); bar.empty()) {
        plan.refusal = L"添加大项为空, 请先在软件设置内设置完.";
    } else if (auto file = BarListFile(store, bar, programFolder); !file) {
        plan.refusal = L"添加大项 " + Quoted(bar) + L" 已不存在, 请先在软件设置内重新设置.";
    } else if (input.list.empty()) {
        plan.refusal = L"列表不能为空, 请先在大项 " + Quoted(bar) + L" 中创建列表.";
    } else if (!BarHasList(store, bar, input.list)) {
        plan.refusal = NoSuchList(bar, input.list);
    } else {
        // file holds a value here, because the branch before refuses when it does not.
        plan.list = {input.list, *file};
        plan.item = RowOf(input.name, ItemTarget(input.address, probes), input.arguments);
    }
    return plan;
}

RowPlan CheckBatchEntry(const BatchEntryInput& input, const EntryProbes& probes) {
    RowPlan plan;
    std::wstring target;
    switch (input.kind) {
        case BatchItemKind::Application:
            // The application path must be an existing file. target is still set, but the return
            // after the switch drops it on refusal.
            if (probes.kindOf(input.path) != PathKind::File) plan.refusal = L"请输入文件路径.";
            target = input.path;
            break;
        case BatchItemKind::Web:
            if (input.path.empty())
                plan.refusal = L"网址不正确,请输入正确的网址.";
            else
                target = ItemTarget(input.path, probes);
            break;
        case BatchItemKind::Folder:
            if (probes.kindOf(input.path) != PathKind::Folder)
                plan.refusal = L"请输入正确的目录路径.";
            target = input.path;
            break;
    }
    // A problem with the path is told before any problem with the name.
    if (plan.refusal) return plan;
    plan.refusal = CheckTypedName(input.name, L"请输入Lunquo名称.");
    // The row is built only when the name passes, so a refused plan keeps an empty row.
    if (!plan.refusal) plan.row = RowOf(input.name, std::move(target), input.arguments);
    return plan;
}

PickedProgram ProgramFields(const std::wstring& file, const EntryProbes& probes) {
    // The name and arguments start as nullopt, meaning the page leaves those fields as they are;
    // only the path is always set.
    PickedProgram picked{file, std::nullopt, std::nullopt, false};
    switch (FileKindOf(file)) {
        case FileKind::Program:
            picked.name = NameOfFile(file);
            // An empty string, unlike nullopt, clears the arguments field for a program.
            picked.arguments = L"";
            break;
        case FileKind::Shortcut: {
            std::optional<ShortcutTarget> target = probes.readShortcut(file);
            // An unreadable shortcut, or one whose target is not an existing file, keeps the .lnk
            // path as the address and changes no other field.
            if (!target || probes.kindOf(target->Path) != PathKind::File) {
                picked.badShortcut = true;
                break;
            }
            picked.address = target->Path;
            picked.name = NameOfFile(file);
            picked.arguments = target->Arguments;
            break;
        }
        // Any other kind fills only the path field.
        default:
            break;
    }
    return picked;
}

std::vector<ItemRow> ImportFiles(const std::vector<std::wstring>& files,
                                 const EntryProbes& probes) {
    std::vector<ItemRow> rows;
    for (const std::wstring& file : files) {
        switch (FileKindOf(file)) {
            case FileKind::Shortcut: {
                std::optional<ShortcutTarget> target = probes.readShortcut(file);
                // The rows gathered so far are returned, and the files after this shortcut are not
                // looked at.
                if (!target || probes.kindOf(target->Path) != PathKind::File) return rows;
                rows.push_back(RowOf(NameOfFile(file), target->Path, target->Arguments));
                break;
            }
            case FileKind::InternetShortcut:
                // Web shortcut files give no row.
                break;
            default:
                // Every other path, programs included, becomes a row whose target is the path
                // itself and whose name is the file name without its extension.
                rows.push_back(RowOf(NameOfFile(file), file, L""));
                break;
        }
    }
    return rows;
}

BatchPlan PlanBatchWrite(const std::vector<ItemRow>& rows, const std::wstring& bar,
                         const std::wstring& list, TMyIni& store, std::wstring_view programFolder) {
    BatchPlan plan;
    // file is declared outside the chain so that the list path is still there after the checks.
    std::optional<std::wstring> file;
    if (rows.empty()) {
        plan.refusal = L"列表内无任何Lunquo列表.";
    } else if (bar.empty()) {
        plan.refusal = L"大项不能为空.";
    } else if (list.empty()) {
        plan.refusal = L"列表不能为空.";
    } else if (file = BarListFile(store, bar, programFolder); !file) {
        plan.refusal = L"大项 " + Quoted(bar) + L" 已不存在.";
    } else if (!BarHasList(store, bar, list)) {
        plan.refusal = NoSuchList(bar, list);
    }
    if (plan.refusal) return plan;

    for (size_t i = 0; i < rows.size(); ++i) {
        // Every name is checked before any row is planned, and one bad name refuses the whole
        // batch. Rows are counted from 1, so rows[0] is "第 1 行".
        if (auto refused = CheckItemName(rows[i].Name)) {
            plan.refusal = L"第 " + std::to_wstring(i + 1) + L" 行的名称 " + Quoted(rows[i].Name) +
                           L" 无法添加: " + *refused;
            return plan;
        }
    }
    plan.list = {list, *file};
    plan.items.reserve(rows.size());
    for (const ItemRow& row : rows)
        plan.items.push_back(RowOf(row.Name, row.Target, row.Arguments));
    return plan;
}

}  // namespace wq
