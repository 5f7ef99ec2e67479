// What the add and edit dialog's pages reach of the main window: its side
// bar, the shown list and its rows, the tabs, the list menus, and the main
// window's confirmation and hint.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/store.h"
#include "core/views/side_bar_model.h"

namespace wq::ui {

class MainFormLink {
  public:
    virtual ~MainFormLink() = default;

    virtual HWND MainWindow() const = 0;

    // The side bar: its model, changed in step with the store and shown at
    // once; and its whole rebuild from the store file (LoadBars).
    virtual const SideBarModel& SideBar() const = 0;
    virtual void ChangeSideBar(const std::function<void(SideBarModel& model)>& change) = 0;
    virtual void LoadBars() = 0;

    // The list the item list view shows (CurrentList) and its rows. After the
    // shown list was deleted, the view is emptied and shows no list.
    virtual const TPList& CurrentList() const = 0;
    virtual void CurrentListDeleted() = 0;
    // A list renamed, or its bar's list file renamed: when it is the shown
    // list, the view goes on showing it under its new address.
    virtual void RetargetCurrentList(const TPList& from, const TPList& to) = 0;
    // AppendItemsToMainList: rows just written into the shown list.
    virtual void AppendItems(const std::vector<ItemRow>& items) = 0;
    // The rows of the item list view, in view order.
    virtual std::vector<ItemRow> ItemRows() const = 0;
    // Rows that left the shown list, by name; the others keep their order.
    virtual void RemoveItems(const std::vector<std::wstring>& names) = 0;
    // EditedItem: the row "编辑..." handed over, and its row changed in place.
    virtual const ItemRow& EditedItem() const = 0;
    virtual void UpdateEditedItem(const ItemRow& item) = 0;
    // Closes the leftmost tab of that name, if one is open.
    virtual void DeleteHeader(std::wstring_view list) = 0;
    // ListState := ListMenusStale: the list menus are rebuilt at their next pop-up.
    virtual void MarkListMenusStale() = 0;
    // AddSysItemPop at a screen point, owned by `owner` while it is open; the
    // list chosen goes to AddDskEvent.
    virtual void PopupAddSysItemPop(HWND owner, POINT screen) = 0;

    // ASKMSG: a Yes/No question; true only for Yes.
    virtual bool ASKMSG(const std::wstring& text, HWND control) = 0;
    // A balloon hint at the control, hidden by Timer_HideTits after `milliseconds`.
    virtual void ShowHint(HWND control, const std::wstring& text, UINT milliseconds) = 0;
};

}  // namespace wq::ui
