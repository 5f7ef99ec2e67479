// The main window's menu bar, drawn by the program like its caption: one
// button per entry of the top menu. An entry with a submenu opens it as a
// pop-up below itself; while one is open, moving the mouse onto another entry
// or pressing Left/Right opens that one instead, as in a system menu bar.
// Chosen commands and the pop-ups' WM_INITMENUPOPUP go to the owner window;
// the pop-ups are drawn in the look's colours.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::ui {

class MenuBar final : public Window {
  public:
    MenuBar(ErrorReport& errors, HWND owner, HMENU menu);
    bool Create(int controlId);
    void SetDpi(Dpi dpi);
    // The height the bar wants at its DPI.
    int PreferredHeight() const;
    // The band the skin's picture stretches over, in the bar's coordinates.
    void SetBackdrop(const RECT& band) { backdrop_ = band; }
    // Alt or F10: open the first entry's pop-up.
    void OpenFirst();
    // Captions and enabled states are read again from the menu.
    void Refresh();

  private:
    struct Entry {
        std::wstring caption;
        HMENU popup;
        UINT id;
        RECT rect;
    };

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void OnButtonDown(POINT point);
    void OnMenuSelect(HMENU menu, UINT flags);
    void OnInitMenuPopup(WPARAM popup, LPARAM lParam);

    void ReadEntries();
    void PlaceEntries();
    int EntryAt(POINT client) const;
    bool Enabled(size_t index) const;
    void SetHot(int index);
    void Open(int index);
    void TrackPopups(int index);
    static LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam);
    bool FilterMenuMessage(const MSG& message);

    HWND owner_;
    HMENU menu_;
    Dpi dpi_;
    UiFont font_;
    RECT backdrop_{};
    std::vector<Entry> entries_;
    int hot_ = -1;
    int open_ = -1;
    int next_ = -1;  // the entry to open once the shown pop-up has closed
    bool tracking_ = false;
    // Where the highlighted pop-up entry is, for Left and Right.
    HMENU selectedMenu_ = nullptr;
    bool selectedHasPopup_ = false;
    HHOOK hook_ = nullptr;
    // The bar whose pop-up is open; menus are modal, so there is one at most.
    static inline MenuBar* trackingBar_ = nullptr;
};

}  // namespace wq::ui
