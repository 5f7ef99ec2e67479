// The search panel PanelEx under the item list view: a caption strip
// "Lunquo搜索" that rolls the panel up and down, over a search box and its
// button. The search itself belongs to a later part; until then the box and
// the button are disabled.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::ui {

class SearchPanel final : public Window {
  public:
    using RollChanged = std::function<void(bool rolledDown)>;

    SearchPanel(ErrorReport& errors, RollChanged rollChanged)
        : Window(errors), rollChanged_(std::move(rollChanged)) {}
    bool Create(HWND parent, int controlId);
    void SetDpi(Dpi dpi);
    bool RolledDown() const { return rolledDown_; }
    int CaptionHeight() const;
    int BodyHeight() const;

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnSize();
    void Toggle();

    RollChanged rollChanged_;
    Dpi dpi_;
    UiFont font_;
    UiFont captionFont_;
    HWND edit_ = nullptr;
    HWND button_ = nullptr;
    bool rolledDown_ = false;  // starts rolled up
};

}  // namespace wq::ui
