// Names a person types for bars, lists and items, checked before they reach
// the store: some names the store's files cannot hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wq {

// Each gives the message that refuses the name, or nothing when the store can
// hold it. Names are checked as they will be stored: without surrounding blanks.
std::optional<std::wstring> CheckBarName(std::wstring_view name);
std::optional<std::wstring> CheckListName(std::wstring_view name);
std::optional<std::wstring> CheckItemName(std::wstring_view name);

}  // namespace wq
