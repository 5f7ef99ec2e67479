// The info bar under the item list view: the selected row's name, path and
// arguments, and what its path button opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/launch/run_item.h"

namespace wq {

struct InfoBarTexts {
    std::wstring NamePanel;
    std::wstring PathEdit;
    std::wstring ArgPanel;
    std::wstring Panel2;  // the label before the path
    bool operator==(const InfoBarTexts&) const = default;
};

// FileListSelectItem: the texts for a row whose selection changed.
InfoBarTexts InfoBarTextsOf(const ItemRow& row, const LaunchContext& context);

// PathEditButtonClick: what the shell opens for the path edit's text; nothing
// for an empty text. A file opens itself, a folder opens in Explorer, anything
// else goes to the browser.
std::optional<ShellOpen> PlanPathEditOpen(std::wstring_view pathEdit, const LaunchContext& context);

}  // namespace wq
