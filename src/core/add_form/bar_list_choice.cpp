/*
 * Holds the bar and list choices behind the pages' two drop-down boxes. Fill reads the bars from
 * [BarList] and chooses the first one. ChooseBar reloads that bar's lists from the store and
 * chooses the first. ChooseList only moves within the loaded lists.
 */
#include "core/add_form/bar_list_choice.h"

#include "core/store/store.h"
#include "core/text/unicode.h"

namespace wq {

void BarListChoice::Fill(TMyIni& store) {
    IniKeys bars = store.ReadSection(store::kBarList);
    bars_.assign(bars.begin(), bars.end());
    lists_.clear();
    bar_.reset();
    list_.reset();
    if (!bars_.empty()) ChooseBar(store, 0);
}

void BarListChoice::ChooseBar(TMyIni& store, size_t bar) {
    if (bar >= bars_.size()) return;
    bar_ = bar;
    lists_.clear();
    for (const std::wstring& list : ReadListNames(store, bars_[bar]))
        lists_.emplace_back(TrimBlanks(list));
    list_.reset();
    if (!lists_.empty()) list_ = 0;
}

void BarListChoice::ChooseList(size_t list) {
    // An out-of-range index keeps the current choice.
    if (list < lists_.size()) list_ = list;
}

std::wstring BarListChoice::Bar() const {
    return bar_ ? bars_[*bar_] : std::wstring();
}

std::wstring BarListChoice::List() const {
    return list_ ? lists_[*list_] : std::wstring();
}

}  // namespace wq
