/*
 * Backs the recycle-bin page, whose rows mirror the store's restore list. Each restore first runs
 * Check, which checks the chosen bar and list and fills a Destination. It then reads the items
 * again from the store, not from the rows shown. RestoreRows writes them and reports the list it
 * added and the rows to show when the destination is the list on screen. Deleting and clearing
 * change the store and the rows together.
 */
#include "core/add_form/recycle_bin.h"

#include "core/store/path_helpers.h"
#include "core/text/unicode.h"
#include "core/views/list_items.h"

namespace wq {
namespace {

// An outcome that carries only a message.
RestoreOutcome Said(PageMessage message) {
    RestoreOutcome outcome;
    outcome.message = std::move(message);
    return outcome;
}

// The item of that name as the recycle bin holds it now.
std::optional<ItemRow> StoredItem(TMyIni& store, const std::wstring& name) {
    // The store is read each time and names are compared case-folded, so an item removed elsewhere
    // gives nothing.
    for (ItemRow& item : LoadListItems(store, store::kRestoreList))
        if (FoldCaseCopy(item.Name) == FoldCaseCopy(name)) return std::move(item);
    return std::nullopt;
}

}  // namespace

void RecycleBin::Load() {
    // Loading ticks every row again.
    rows_ = AllChecked(LoadListItems(store_, store::kRestoreList));
}

void RecycleBin::SetChecked(size_t row, bool checked) {
    // A row index outside the list is ignored.
    if (row < rows_.size()) rows_[row].checked = checked;
}

// The checks run from the bar to the list file, and destination is filled along the way; the
// caller uses it only when nothing is returned.
std::optional<PageMessage> RecycleBin::Check(const RestoreTarget& to, Destination& destination) {
    if (to.bar.empty()) return PageMessage(L"请选择一个大项.", MessageIcon::Error);
    if (!BarExists(store_, to.bar))
        return PageMessage(L"本大项已不存在, 请选择其他列表在进行还原.", MessageIcon::Warning);
    if (to.list.empty()) return PageMessage(L"请选择列表.", MessageIcon::Error);
    destination.bar = to.bar;
    destination.listFileName = store_.ReadString(store::kBarList, to.bar);
    destination.list = {to.list, ListFilePath(programFolder_, destination.listFileName)};
    // A bar with no list file name, or a list file that is not an existing file, is refused.
    if (destination.listFileName.empty() ||
        GetPathKind(destination.list.FileName) != PathKind::File)
        return PageMessage(L"此列表已不存在, 请重新选择列表进行还原.", MessageIcon::Warning);
    return std::nullopt;
}

RestoreOutcome RecycleBin::RestoreRows(const Destination& destination,
                                       const std::vector<ItemRow>& items, const TPList& shown) {
    RestoreOutcome outcome;
    // addedList is set only when RestoreFromRecycleBin returns true.
    if (RestoreFromRecycleBin(store_, destination.bar, destination.list, items))
        outcome.addedList = {destination.bar,
                             {destination.list.Name, destination.listFileName, {}}};
    // The restored items come back for display only when they went into the list on screen.
    if (SameList(destination.list, shown)) outcome.shownRows = items;
    return outcome;
}

RestoreOutcome RecycleBin::RestoreRow(std::optional<size_t> row, const RestoreTarget& to,
                                      const TPList& shown) {
    Destination destination;
    if (auto refused = Check(to, destination)) return Said(*refused);
    // Without a valid row, RestoreRows still runs, with no items.
    if (!row || *row >= rows_.size()) return RestoreRows(destination, {}, shown);

    const auto at = rows_.begin() + static_cast<std::ptrdiff_t>(*row);
    // The item written is the store's current copy, found by the row's name.
    std::optional<ItemRow> item = StoredItem(store_, at->item.Name);
    if (!item) {
        // An item no longer in the store also leaves the page.
        rows_.erase(at);
        return Said({L"此Lunquo已不在回收站中.", MessageIcon::Warning});
    }
    RestoreOutcome outcome = RestoreRows(destination, {*item}, shown);
    // at still points at the row, because RestoreRows does not touch rows_.
    rows_.erase(at);
    outcome.message = PageMessage(L"已经还原完毕.", MessageIcon::Information);
    return outcome;
}

RestoreOutcome RecycleBin::RestoreAll(const RestoreTarget& to, const TPList& shown) {
    Destination destination;
    if (auto refused = Check(to, destination)) return Said(*refused);
    // Every item in the store's restore list is restored, whether or not its row is ticked.
    std::vector<ItemRow> items = LoadListItems(store_, store::kRestoreList);
    if (items.empty()) {
        rows_.clear();
        return Said({L"无可还原Lunquo.", MessageIcon::Error});
    }
    RestoreOutcome outcome = RestoreRows(destination, items, shown);
    // The rows are reloaded from the store after the restore.
    Load();
    outcome.message = PageMessage(L"已经全部还原完毕.", MessageIcon::Information);
    return outcome;
}

void RecycleBin::DeleteRow(std::optional<size_t> row) {
    if (!row || *row >= rows_.size()) return;
    const auto at = rows_.begin() + static_cast<std::ptrdiff_t>(*row);
    // The item is deleted from the store by its name, then its row is erased.
    DeleteFromRecycleBin(store_, {at->item.Name});
    rows_.erase(at);
}

void RecycleBin::Clear() {
    // With no rows shown, the store's restore section is left as it is.
    if (rows_.empty()) return;
    store_.EraseSection(store::kRestoreList);
    rows_.clear();
}

}  // namespace wq
