// The rows of the item list view: read from a list section, written back in
// the order the user gave them, and exchanged by drag or by 前移/后移.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini/my_ini.h"
#include "core/launch/run_item.h"
#include "core/store/store.h"

namespace wq {

// A row as the view holds it. The image index is the window's: it asks
// GetItemIconIndex when it adds the row.
struct ListRow {
    ItemRow item;
    int imageIndex = -1;
    bool selected = false;
    bool focused = false;
    bool operator==(const ListRow&) const = default;
};

// The items of one list section in key order, without their "A-"/"I-" keys.
std::vector<ItemRow> LoadListItems(TMyIni& listFile, std::wstring_view listName);

// Rewrites the list's section from the rows in one replacement of the file:
// each name with its target, "A-" when it has arguments and "I-" when
// `iconExists` says its icon file is there.
void SaveListOrder(const TPList& list, const std::vector<ListRow>& rows,
                   const std::function<bool(const std::wstring& iconFile)>& iconExists);

// Exchanges two rows with their selected and focused marks; no other row
// moves. False, and nothing changes, when they are the same row or one is
// out of range.
bool SwapListItems(std::vector<ListRow>& rows, size_t first, size_t second);

}  // namespace wq
