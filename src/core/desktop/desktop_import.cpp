/*
 * Turns desktop shortcuts into item rows for import. It keeps only .exe targets and names each row
 * after its .lnk file without extension, trimmed. Names CheckItemName flags are dropped, and names
 * equal but for letter case are merged.
 */
#include "core/desktop/desktop_import.h"

#include <algorithm>

#include "core/store/path_helpers.h"
#include "core/store/store_names.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

bool IsProgram(std::wstring_view target) {
    constexpr std::wstring_view kExe = L".exe";
    // The size check comes first so substr never starts before the string; "TOOL.EXE" matches and
    // ".ex" does not.
    return target.size() >= kExe.size() &&
           EqualsNoCase(target.substr(target.size() - kExe.size()), kExe);
}

}  // namespace

std::vector<ItemRow> DesktopImportRows(const std::vector<DesktopShortcut>& shortcuts) {
    std::vector<ItemRow> rows;
    for (const DesktopShortcut& shortcut : shortcuts) {
        if (!IsProgram(shortcut.target)) continue;
        std::wstring name(TrimBlanks(PathWithoutExt(FileNameOf(shortcut.file))));
        // A name CheckItemName returns true for is passed over before it can replace an earlier
        // row.
        if (CheckItemName(name)) continue;
        ItemRow row{name, shortcut.target, shortcut.arguments, L""};
        // Because the search is linear and replaces in place, "Foo.lnk" followed by "foo.lnk"
        // leaves one row. That row sits where Foo's was but carries the later shortcut's name,
        // target and arguments.
        auto same = std::find_if(rows.begin(), rows.end(), [&](const ItemRow& earlier) {
            return EqualsNoCase(earlier.Name, name);
        });
        if (same != rows.end())
            *same = std::move(row);
        else
            rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace wq
