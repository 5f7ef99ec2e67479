// The search panel PanelEx under the item list view: a caption strip
// "Lunquo搜索" that rolls the panel up and down, over the search box
// Edit_FindName, the buttons Button_Find and Button_StopFind and the status
// label FindInfo_Lab.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/control_subclass.h"
#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::ui {

struct SearchPanelEvents {
    std::function<void(bool rolledDown)> RollChanged;
    std::function<void()> Find;    // Button_FindClick
    std::function<void()> Stop;    // Button_StopFindClick
    std::function<void()> ToHits;  // Down in the search box
};

class SearchPanel final : public Window {
  public:
    SearchPanel(ErrorReport& errors, SearchPanelEvents events)
        : Window(errors),
          events_(std::move(events)),
          editKeys_(errors, [this](UINT m, WPARAM w, LPARAM) { return OnEditMessage(m, w); }) {}
    bool Create(HWND parent, int controlId);
    void SetDpi(Dpi dpi);
    bool RolledDown() const { return rolledDown_; }
    void RollDown();
    int CaptionHeight() const;
    int BodyHeight() const;

    HWND SearchBox() const { return edit_; }
    std::wstring Query() const;
    void SetQuery(const std::wstring& text);
    void SetInfo(const std::wstring& text);

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnEditMessage(UINT message, WPARAM wParam);
    void OnCommand(UINT id);
    void OnPaint();
    void OnSize();
    void Toggle();
    HWND AddControl(const wchar_t* className, const wchar_t* text, DWORD style, int id,
                    DWORD exStyle = 0);

    SearchPanelEvents events_;
    Dpi dpi_;
    UiFont font_;
    UiFont captionFont_;
    HWND label_ = nullptr;
    HWND edit_ = nullptr;
    HWND find_ = nullptr;
    HWND stop_ = nullptr;
    HWND info_ = nullptr;
    ControlSubclass editKeys_;
    bool rolledDown_ = false;  // starts rolled up
};

}  // namespace wq::ui
