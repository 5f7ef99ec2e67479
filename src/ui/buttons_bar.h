// The side bar: one collapsible section per bar, one entry per list with its
// 32×32 icon above its caption. A section's header opens and closes it; an
// entry opens its list. Scrolls when its contents are taller than the window,
// answers the keyboard (Up/Down, Home/End, Left/Right close/open, Enter/Space)
// and refuses clicks and keys while disabled.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/views/buttons_bar_layout.h"
#include "ui/buttons_bar_painter.h"
#include "ui/window.h"

namespace wq::ui {

// An entry the user opened, as the owner's handler receives it.
struct ButtonsBarItem {
    int Section = -1;
    int Entry = -1;
    std::wstring Caption;
    std::wstring Hint;
};

// The owner's handlers; each may be empty. They may change the bar's contents.
struct ButtonsBarEvents {
    std::function<void(int section)> SectionClick;          // ButtonBarClick
    std::function<void(const ButtonsBarItem&)> EntryClick;  // BtnBarItemEvent
    // ButtonBarPop: where the menu goes (screen pixels) and the row under it.
    std::function<void(POINT screen, BarPlace place)> ContextMenu;
};

class ButtonsBar final : public Window {
  public:
    // `icons` (the owner's BarIcon) must outlive the bar.
    ButtonsBar(ErrorReport& errors, HIMAGELIST icons, ButtonsBarEvents events);
    ~ButtonsBar() override;

    bool Create(HWND parent, const RECT& bounds);

    // Changes between the two are shown at once when the last one ends.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

    void Clear();
    int AddSection(std::wstring caption);
    int AddEntry(int section, std::wstring caption, std::wstring hint, int imageIndex);
    void ClearEntries(int section);
    void DeleteEntry(int section, int entry);
    void SetExpanded(int section, bool expanded);
    // Opens the section and scrolls its header to the top.
    void SelectSection(int section);
    // Fonts and row heights again, from the current look.
    void ApplyLook() { OnDpiChanged(); }

    const std::vector<ButtonsBarSection>& Sections() const { return layout_.Sections(); }
    int SelectedSection() const { return layout_.SelectedSection(); }
    BarPlace SelectedEntry() const { return layout_.SelectedEntry(); }
    BarPlace Focus() const { return layout_.Focus(); }

    // `point` in client pixels.
    BarPlace HitTest(POINT point) const;
    // In client pixels; no value for an entry of a closed section.
    std::optional<RECT> PlaceRect(BarPlace place) const;
    // The window width that shows every caption in full.
    int PreferredWidth() const;
    HWND ToolTip() const { return toolTip_; }

  private:
    struct ScrollRange {
        int max = 0;
        int page = 0;
        int pos = 0;
        bool operator==(const ScrollRange&) const = default;
    };

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnCreate();
    void OnSize(int height);
    void OnPaint();
    void OnDpiChanged();
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void OnButtonDown(POINT point);
    void OnButtonUp(POINT point);
    void OnCaptureChanged();
    void OnContextMenu(LPARAM screenPoint);
    void OnMouseWheel(int delta);
    void OnVScroll(int request);
    void OnKeyDown(UINT key);
    LRESULT OnGetDlgCode(const MSG* message);
    void OnFocusChanged();
    void OnEnable(bool enabled);

    void Activate(BarPlace place);
    void MoveFocus(BarPlace place);
    void ScrollTo(int top);
    void SetHot(BarPlace place);
    void RecomputeHot();
    // After any change of the contents or of what is open.
    void Refresh();
    void UpdateScrollBar();
    void CreateToolTip();
    void ShowHint(BarPlace place);

    HIMAGELIST icons_;
    ButtonsBarEvents events_;
    int updating_ = 0;
    std::unique_ptr<ButtonsBarPainter> painter_;  // before layout_, which takes its row heights
    ButtonsBarLayout layout_;
    HWND toolTip_ = nullptr;  // made at the first mouse move
    BarPlace hot_;
    BarPlace pressed_;
    bool trackingMouse_ = false;
    ScrollRange appliedRange_{-1, 0, 0};  // none yet: the first update applies
};

// Holds the bar's redrawing back while it lives, errors included.
class ButtonsBarUpdate {
  public:
    explicit ButtonsBarUpdate(ButtonsBar& bar) : bar_(bar) { bar_.BeginUpdate(); }
    ~ButtonsBarUpdate() { bar_.EndUpdate(); }
    ButtonsBarUpdate(const ButtonsBarUpdate&) = delete;
    ButtonsBarUpdate& operator=(const ButtonsBarUpdate&) = delete;

  private:
    ButtonsBar& bar_;
};

}  // namespace wq::ui
