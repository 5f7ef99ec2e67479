// The pair of boxes on the dialog's pages that choose where items go: a bar
// of [BarList] and one of that bar's lists. The boxes are drop-down lists, so
// what they show is always one of these entries or nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ini/my_ini.h"

namespace wq {

class BarListChoice {
  public:
    // The bars of [BarList] in file order, the first one chosen as a person
    // would choose it; none chosen when there is no bar.
    void Fill(TMyIni& store);
    // A bar chosen: its lists as the store holds them now, the first chosen.
    // A bar without lists leaves nothing to choose, never another bar's lists.
    void ChooseBar(TMyIni& store, size_t bar);
    void ChooseList(size_t list);

    const std::vector<std::wstring>& Bars() const { return bars_; }
    const std::vector<std::wstring>& Lists() const { return lists_; }
    std::optional<size_t> BarIndex() const { return bar_; }
    std::optional<size_t> ListIndex() const { return list_; }
    // What the boxes show; empty when nothing is chosen.
    std::wstring Bar() const;
    std::wstring List() const;

  private:
    std::vector<std::wstring> bars_;
    std::vector<std::wstring> lists_;
    std::optional<size_t> bar_;
    std::optional<size_t> list_;
};

}  // namespace wq
