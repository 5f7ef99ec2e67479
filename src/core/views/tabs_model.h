// The tabs above the item list view: one per opened list, named after it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wq {

class TabsModel {
  public:
    const std::vector<std::wstring>& Names() const { return names_; }

    // Exact, case-sensitive comparisons.
    bool IsExistsHeader(std::wstring_view name) const;
    // Removes the leftmost tab of that name; returns where it was.
    std::optional<size_t> DeleteHeader(std::wstring_view name);

    void Append(std::wstring name) { names_.push_back(std::move(name)); }
    void Clear() { names_.clear(); }  // "关闭所有"

  private:
    std::vector<std::wstring> names_;
};

}  // namespace wq
