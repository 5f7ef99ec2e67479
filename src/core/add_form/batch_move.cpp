/*
 * Keeps the batch-move page's check-box rows and carries out the move. Move checks the shown list,
 * the chosen list and bar, and finds the target's file through [BarList]. It then splits the rows
 * into checked and kept, and hands the checked items to MoveItemsToList. Each refusal returns a
 * message with done false and leaves the rows unchanged.
 */
#include "core/add_form/batch_move.h"

#include "core/views/side_bar_model.h"

namespace wq {
namespace {

MoveOutcome Refused(std::wstring text, MessageIcon icon, std::wstring caption = {}) {
    MoveOutcome outcome;
    outcome.message = {std::move(text), icon, std::move(caption)};
    return outcome;
}

}  // namespace

void BatchMove::SetChecked(size_t row, bool checked) {
    if (row < rows_.size()) rows_[row].checked = checked;
}

void BatchMove::CheckAll(bool checked) {
    for (CheckedRow& row : rows_) row.checked = checked;
}

MoveOutcome BatchMove::Move(const TPList& current, std::wstring_view bar, std::wstring_view list) {
    if (current.Name.empty() || rows_.empty())
        return Refused(L"无任何可转移的Lunquo.", MessageIcon::Warning, L"警告");
    if (list.empty()) return Refused(L"请选择列表.", MessageIcon::Error);
    // An empty bar skips the lookup. A bar whose [BarList] value is empty gets the same refusal.
    const std::wstring listFileName =
        bar.empty() ? std::wstring() : store_.ReadString(store::kBarList, bar);
    if (listFileName.empty()) return Refused(L"请选择一个大项.", MessageIcon::Error);
    // The target is the chosen list inside the chosen bar's list file under the program folder.
    const TPList target{std::wstring(list), ListFilePath(programFolder_, listFileName)};
    if (SameList(target, current))
        return Refused(L"目录错误, 请重新选择! \r\n\r\n请选择不是当前需要转移的目录.",
                       MessageIcon::Error, L"错误");

    std::vector<ItemRow> moved;
    std::vector<CheckedRow> kept;
    for (const CheckedRow& row : rows_) {
        if (row.checked)
            moved.push_back(row.item);
        else
            kept.push_back(row);
    }
    // When every row is unchecked, the move is refused and the rows stay as they were.
    if (moved.empty()) return Refused(L"请选择需要转移的Lunquo.", MessageIcon::Error);
    // The rows carry their icon files along whether or not the files are there.
    MoveItemsToList(current, target, moved, [](const std::wstring&) { return true; });
    // The rows are replaced only after MoveItemsToList returns, so an exception there leaves every
    // row in place.
    rows_ = std::move(kept);

    MoveOutcome outcome;
    outcome.message = {L"全部转移完毕.", MessageIcon::Information};
    // The moved names in row order, for the view to remove.
    for (const ItemRow& item : moved) outcome.moved.push_back(item.Name);
    outcome.done = true;
    return outcome;
}

}  // namespace wq
