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

    // NM_CUSTOMDRAW: the space right of the last tab gets the window's colour.
    static LRESULT OnCustomDraw(const NMCUSTOMDRAW& draw);

  private:
    HWND header_ = nullptr;
    Dpi dpi_;
};

}  // namespace wq::ui
