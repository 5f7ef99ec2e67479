// The tabs above the item list view (HeaderControl): one button-like header
// section per opened list, each showing the list's name.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "ui/ui_metrics.h"

namespace wq::ui {

class TabsHeader {
  public:
    static constexpr int kTabWidth = 70;

    bool Create(HWND parent, int controlId);
    HWND Handle() const { return header_; }
    void SetDpi(Dpi dpi);

    void Append(const std::wstring& name);
    void Delete(size_t index);
    void Clear();
    int Count() const;
    std::wstring TextAt(int index) const;

    // NM_CUSTOMDRAW: the strip in the look's colour, each tab drawn like the
    // band, lit under the mouse and while pressed.
    LRESULT OnCustomDraw(const NMCUSTOMDRAW& draw) const;

  private:
    void PaintTab(const NMCUSTOMDRAW& draw) const;
    // The strip's colour from `left` to the right end.
    void PaintRest(HDC dc, int left) const;

    HWND header_ = nullptr;
    Dpi dpi_;
    UiFont font_;
};

}  // namespace wq::ui
