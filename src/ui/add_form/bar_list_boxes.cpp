/*
 * BarListBoxes keeps the choice in a BarListChoice and copies it into two drop-down boxes. Attach
 * must come first. Filling the bar box always refills the list box too.
 */
#include "ui/add_form/bar_list_boxes.h"

#include <optional>

namespace wq::ui {
namespace {

// The entries in one redraw; the chosen one shown in the box.
void FillBox(HWND box, const std::vector<std::wstring>& entries, std::optional<size_t> chosen) {
    // Redraw is off while entries are added and is turned back on before the invalidate, because
    // WM_SETREDRAW TRUE alone does not repaint.
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& entry : entries)
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    // With no chosen entry, -1 clears the selection.
    SendMessageW(box, CB_SETCURSEL, chosen ? static_cast<WPARAM>(*chosen) : -1, 0);
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
}

std::optional<size_t> ChosenEntry(HWND box) {
    LRESULT index = SendMessageW(box, CB_GETCURSEL, 0, 0);
    // CB_ERR means nothing is selected, so the choice stays as it was.
    if (index == CB_ERR) return std::nullopt;
    return static_cast<size_t>(index);
}

}  // namespace

void BarListBoxes::Attach(HWND barBox, HWND listBox) {
    barBox_ = barBox;
    listBox_ = listBox;
}

void BarListBoxes::Fill(TMyIni& store) {
    choice_.Fill(store);
    FillBox(barBox_, choice_.Bars(), choice_.BarIndex());
    ShowLists();
}

void BarListBoxes::BarChanged(TMyIni& store) {
    // The lists are shown again even when no bar is selected.
    if (std::optional<size_t> bar = ChosenEntry(barBox_)) choice_.ChooseBar(store, *bar);
    ShowLists();
}

void BarListBoxes::ListChanged() {
    if (std::optional<size_t> list = ChosenEntry(listBox_)) choice_.ChooseList(*list);
}

void BarListBoxes::ShowLists() {
    FillBox(listBox_, choice_.Lists(), choice_.ListIndex());
}

}  // namespace wq::ui
