// What the dialog's pages tell the user and the rows they offer to tick: the
// pages' models hand these to their windows, which show them.
#pragma once

#include <string>
#include <vector>

#include "core/launch/run_item.h"

namespace wq {

enum class MessageIcon { Error, Warning, Information };

// A message box with an OK button; an empty caption is the program's title.
struct PageMessage {
    PageMessage() = default;
    PageMessage(std::wstring text, MessageIcon icon, std::wstring caption = {})
        : text(std::move(text)), icon(icon), caption(std::move(caption)) {}

    std::wstring text;
    MessageIcon icon = MessageIcon::Information;
    std::wstring caption;
    bool operator==(const PageMessage&) const = default;
};

// A row of a list with check boxes.
struct CheckedRow {
    ItemRow item;
    bool checked = true;
    bool operator==(const CheckedRow&) const = default;
};

std::vector<CheckedRow> AllChecked(std::vector<ItemRow> items);

}  // namespace wq
