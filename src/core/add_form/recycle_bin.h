// The recycle-bin page: the items of [RestoreList] as rows, put back into a
// chosen list or deleted for good. Each action looks at the store as it is
// when the action runs, so a store changed meanwhile is acted on as it now
// is, never overwritten with what the page showed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/add_form/page_message.h"
#include "core/ini/my_ini.h"
#include "core/store/store.h"
#include "core/views/side_bar_model.h"

namespace wq {

// Where restored items go: the texts of the bar box and the list box.
struct RestoreTarget {
    std::wstring bar;
    std::wstring list;
};

// What a restore leaves for the window to do.
struct RestoreOutcome {
    std::optional<PageMessage> message;
    // Rows for the main window's view, when they went into the list it shows.
    std::vector<ItemRow> shownRows;
    // A list the restore made a list of its bar, for the side bar.
    struct AddedList {
        std::wstring bar;
        BarEntry entry;
    };
    std::optional<AddedList> addedList;
};

class RecycleBin {
  public:
    RecycleBin(TMyIni& store, std::wstring programFolder)
        : store_(store), programFolder_(std::move(programFolder)) {}

    // The items of [RestoreList] in key order, every row checked.
    void Load();
    const std::vector<CheckedRow>& Rows() const { return rows_; }
    void SetChecked(size_t row, bool checked);

    // "还原": the row's item, as the recycle bin now holds it, into the
    // chosen list. Without a row only the checks run (and may add the list
    // to its bar). `shown` is the list the main window shows.
    RestoreOutcome RestoreRow(std::optional<size_t> row, const RestoreTarget& to,
                              const TPList& shown);
    // "还原选中": every item the recycle bin holds, whatever its mark.
    RestoreOutcome RestoreAll(const RestoreTarget& to, const TPList& shown);
    // "完全删除": the row's item deleted for good; "完全清空": all of them.
    void DeleteRow(std::optional<size_t> row);
    void Clear();

  private:
    struct Destination {
        std::wstring bar;
        std::wstring listFileName;  // the bar's [BarList] value
        TPList list;
    };
    // The checks every restore makes, in order: a refusal or where the items go.
    std::optional<PageMessage> Check(const RestoreTarget& to, Destination& destination);
    // RestoreRows: the items written into the list and taken out of the bin.
    RestoreOutcome RestoreRows(const Destination& destination, const std::vector<ItemRow>& items,
                               const TPList& shown);

    TMyIni& store_;
    std::wstring programFolder_;
    std::vector<CheckedRow> rows_;
};

}  // namespace wq
