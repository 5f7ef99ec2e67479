#include "core/views/list_items.h"

#include <utility>

namespace wq {

std::vector<ItemRow> LoadListItems(TMyIni& listFile, std::wstring_view listName) {
    std::vector<ItemRow> rows;
    for (const std::wstring& key : listFile.ReadSection(listName)) {
        if (IsAuxiliaryKey(key)) continue;
        std::wstring target = listFile.ReadString(listName, key);
        std::wstring arguments = listFile.ReadString(listName, ArgumentsKey(key));
        std::wstring icon = listFile.ReadString(listName, IconKey(key));
        rows.push_back({key, std::move(target), std::move(arguments), std::move(icon)});
    }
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
        doc.EraseSection(list.Name);
        for (size_t i = 0; i < rows.size(); ++i) {
            const ItemRow& item = rows[i].item;
            doc.Write(list.Name, item.Name, item.Target);
            if (!item.Arguments.empty())
                doc.Write(list.Name, ArgumentsKey(item.Name), item.Arguments);
            if (keepIcon[i]) doc.Write(list.Name, IconKey(item.Name), item.IconFile);
        }
        return true;
    });
}

bool SwapListItems(std::vector<ListRow>& rows, size_t first, size_t second) {
    if (first == second || first >= rows.size() || second >= rows.size()) return false;
    std::swap(rows[first], rows[second]);
    return true;
}

}  // namespace wq
