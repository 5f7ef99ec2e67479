// Readable failures for the pages' messages and rows.
#pragma once

#include <ostream>

#include "core/add_form/page_message.h"
#include "core/text/unicode.h"

namespace wq {

// Writes the message text, the icon as its integer value and the caption, each wide string turned
// into UTF-8 so a failed expectation reads plainly.
inline void PrintTo(const PageMessage& message, std::ostream* out) {
    *out << WideToUtf8(message.text) << " (icon " << static_cast<int>(message.icon) << ", caption "
         << WideToUtf8(message.caption) << ")";
}

// Shows the check as [x] or [ ], then name, target, arguments and icon file joined by bars.
inline void PrintTo(const CheckedRow& row, std::ostream* out) {
    *out << (row.checked ? "[x] " : "[ ] ") << WideToUtf8(row.item.Name) << "|"
         << WideToUtf8(row.item.Target) << "|" << WideToUtf8(row.item.Arguments) << "|"
         << WideToUtf8(row.item.IconFile);
}

}  // namespace wq
