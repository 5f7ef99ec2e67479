/*
 * Ticks every given item, keeping order, for the page's check-box list.
 */
#include "core/add_form/page_message.h"

namespace wq {

std::vector<CheckedRow> AllChecked(std::vector<ItemRow> items) {
    std::vector<CheckedRow> rows;
    rows.reserve(items.size());
    for (ItemRow& item : items) rows.push_back({std::move(item), true});
    return rows;
}

}  // namespace wq
