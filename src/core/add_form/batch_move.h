// The batch-move page: copies of the shown list's rows with check boxes, and
// the move of the checked ones into a chosen list. Only the moved items
// leave the shown list; the unchecked ones stay where they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/add_form/page_message.h"
#include "core/ini/my_ini.h"
#include "core/store/store.h"

namespace wq {

// What a move leaves for the window to do.
struct MoveOutcome {
    PageMessage message;
    // The names that left the shown list; its view loses their rows.
    std::vector<std::wstring> moved;
    // The move happened: the dialog closes after the message.
    bool done = false;
};

class BatchMove {
  public:
    BatchMove(TMyIni& store, std::wstring programFolder)
        : store_(store), programFolder_(std::move(programFolder)) {}

    // The rows of the main window's view, in order, every one checked.
    void Load(std::vector<ItemRow> rows) { rows_ = AllChecked(std::move(rows)); }
    const std::vector<CheckedRow>& Rows() const { return rows_; }
    void SetChecked(size_t row, bool checked);
    // "正选" ticks every row, "反选" clears every mark.
    void CheckAll(bool checked);

    // "转移": the checked rows from `current`, the list shown, into the chosen
    // list of the chosen bar. The target is another list when its name or its
    // file differs: a list of the same name in another bar may take them.
    MoveOutcome Move(const TPList& current, std::wstring_view bar, std::wstring_view list);

  private:
    TMyIni& store_;
    std::wstring programFolder_;
    std::vector<CheckedRow> rows_;
};

}  // namespace wq
