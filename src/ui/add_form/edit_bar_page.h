// Page 3 of the add and edit dialog, EditBar_Item: every bar with its lists
// as a tree, where a bar or list is renamed, moved, deleted or, for a list,
// given an icon.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>

#include "core/add_form/bar_editing.h"
#include "ui/add_form/add_form_page.h"
#include "ui/add_form/icon_picture.h"

namespace wq::ui {

class EditBarPage final : public AddFormPage {
  public:
    explicit EditBarPage(AddFormContext& context);
    ~EditBarPage() override;

    // The tree becomes a copy of the side bar.
    void Prepare() override;
    // After bars were moved, the side bar is rebuilt in the store's order.
    void DialogClosed() override;

  protected:
    void OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    LRESULT OnNotify(const NMHDR& header) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    struct Place {
        size_t bar = 0;
        std::optional<size_t> list;
    };

    void SectionListBoxSectionClick(size_t bar);
    void SectionListBoxSubItemClick(size_t bar, size_t list);
    void OnTreeRightClick();
    void SectionListBoxSectionRClick(size_t bar, POINT screen);
    void SectionListBoxSubItemRClick(size_t bar, size_t list, POINT screen);
    void EditsPopAt(POINT screen);
    void EditBar_ItemsClickBtn();
    void EditIconImgClickBtn();
    void UpMove1Click();
    void DowmMove1Click();
    void Delete1Click();

    void Choose(const Place& place);
    // Shows a refusal, or carries out the change; false when refused.
    bool Carry(const TreeEdit& edit);
    void ShowTree();
    // A selection the page makes, which chooses nothing by itself.
    void SelectItself(HTREEITEM item);
    HWND Tree() const;
    std::optional<Place> PlaceOf(HTREEITEM item) const;

    BarEditor editor_;
    // Set when bars were moved: the side bar shows the old order until the dialog closes.
    bool BarOrderChanged = false;
    IconPicture iconImg_;
    std::wstring lastIconFile_;  // the icon picker proposes the last one chosen
    HMENU editsPop_ = nullptr;
    bool selectingItself_ = false;
};

}  // namespace wq::ui
