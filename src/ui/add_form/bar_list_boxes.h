// The pair of drop-down lists on the dialog's pages that choose where items
// go: the bar box filled from [BarList] and the list box with the chosen
// bar's lists, shown from a BarListChoice.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "core/add_form/bar_list_choice.h"

namespace wq::ui {

class BarListBoxes {
  public:
    // The page's two combo boxes, made from its template with CBS_DROPDOWNLIST.
    void Attach(HWND barBox, HWND listBox);
    // The bars as the store holds them now, the first one chosen.
    void Fill(TMyIni& store);
    // CBN_SELCHANGE of the bar box: the chosen bar's lists, the first chosen.
    void BarChanged(TMyIni& store);
    // CBN_SELCHANGE of the list box.
    void ListChanged();

    std::wstring Bar() const { return choice_.Bar(); }
    std::wstring List() const { return choice_.List(); }

  private:
    void ShowLists();

    HWND barBox_ = nullptr;
    HWND listBox_ = nullptr;
    BarListChoice choice_;
};

}  // namespace wq::ui
