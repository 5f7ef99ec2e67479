// The item editing page's state: the row it edits, whether the user touched
// a field since it was filled, and what pressing save does with the fields.
#pragma once

#include <optional>
#include <string>

#include "core/launch/run_item.h"
#include "core/store/store.h"

namespace wq {

class ItemEditModel {
  public:
    // The fields take the row; the row's name finds the item when saving.
    void Fill(const ItemRow& row) {
        row_ = row;
        modified_ = false;
    }
    const ItemRow& Row() const { return row_; }

    // An edit of a field, or a click into the name or arguments field.
    void MarkModified() { modified_ = true; }
    bool Modified() const { return modified_; }

  private:
    ItemRow row_;
    bool modified_ = false;
};

// What pressing save did: a refusal to show, with nothing written; or the row
// as the list now holds it; or neither, when nothing was touched.
struct ItemEditSave {
    std::optional<std::wstring> refusal;
    std::optional<ItemRow> saved;
};

// Writes the fields over the edited item of `list` with UpdateCurrentListItem.
// The name is stored without surrounding blanks; a name the store cannot hold,
// another item's name, and an item no longer in the list are refused. An icon
// file that is not there stays in the row but is not stored.
ItemEditSave SaveItemEdit(const ItemEditModel& model, const ItemRow& fields, const TPList& list);

}  // namespace wq
