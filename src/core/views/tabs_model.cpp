/*
 * Keeps tab names in display order; duplicates are allowed, and look-ups and removal take the
 * leftmost match.
 */
#include "core/views/tabs_model.h"

#include <algorithm>

namespace wq {

bool TabsModel::IsExistsHeader(std::wstring_view name) const {
    return std::ranges::find(names_, name) != names_.end();
}

std::optional<size_t> TabsModel::DeleteHeader(std::wstring_view name) {
    auto found = std::ranges::find(names_, name);
    if (found == names_.end()) return std::nullopt;
    // The index is computed before erase, which invalidates found.
    size_t index = static_cast<size_t>(found - names_.begin());
    names_.erase(found);
    return index;
}

}  // namespace wq
