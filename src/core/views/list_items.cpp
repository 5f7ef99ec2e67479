/*
 * Reads one list section into item rows, writes rows back as the whole section, and swaps two rows
 * in place. LoadListItems joins each item's name and target with its arguments and icon entries.
 * SaveListOrder erases the section and rewrites it from the rows inside one update of the list
 * file.
 */
#include "core/views/list_items.h"

#include <utility>

namespace wq {

std::vector<ItemRow> LoadListItems(TMyIni& listFile, std::wstring_view listName) {
    std::vector<ItemRow> rows;
    listFile.Read([&](const IniDocument& doc) {
        auto value = [&](std::wstring_view key) {
            auto found = doc.Find(listName, key);
            // Whole, however long: saving the list's order writes the rows back.
            return std::wstring(found.value_or(L""));
        };
        for (const std::wstring& key : doc.Keys(listName)) {
            // Arguments and icon entries are read below through their item's key, so they never
            // become rows of their own.
            if (IsAuxiliaryKey(key)) continue;
            // An item with no arguments or icon entry gets an empty string for it.
            rows.push_back({key, value(key), value(ArgumentsKey(key)), value(IconKey(key))});
        }
    });
    return rows;
}

void SaveListOrder(const TPList& list, const std::vector<ListRow>& rows,
                   const std::function<bool(const std::wstring& iconFile)>& iconExists) {
    // Asked once, outside the update, which may run again after a conflict.
    std::vector<bool> keepIcon;
    keepIcon.reserve(rows.size());
    for (const ListRow& row : rows)
        keepIcon.push_back(!row.item.IconFile.empty() && iconExists(row.item.IconFile));

    TMyIni(list.FileName).Update([&](IniDocument& doc) {
        // Erasing first drops the keys of items no longer among the rows, so the section holds
        // only what the rows give, written in row order.
        doc.EraseSection(list.Name);
        doc.EditSection(list.Name, [&](IniSectionEdit& section) {
            for (size_t i = 0; i < rows.size(); ++i) {
                const ItemRow& item = rows[i].item;
                section.Write(item.Name, item.Target);
                if (!item.Arguments.empty()) section.Write(ArgumentsKey(item.Name), item.Arguments);
                if (keepIcon[i]) section.Write(IconKey(item.Name), item.IconFile);
            }
        });
        return true;
    });
}

bool SwapListItems(std::vector<ListRow>& rows, size_t first, size_t second) {
    if (first == second || first >= rows.size() || second >= rows.size()) return false;
    std::swap(rows[first], rows[second]);
    return true;
}

}  // namespace wq
