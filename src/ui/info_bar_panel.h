// The info bar StatusBar at the bottom of the main window: the selected
// item's name, its path in a read-only edit with a button that opens it, and
// its arguments.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/views/info_bar.h"
#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::ui {

class InfoBarPanel final : public Window {
  public:
    using PathButtonClick = std::function<void()>;

    InfoBarPanel(ErrorReport& errors, PathButtonClick onPathButton)
        : Window(errors), onPathButton_(std::move(onPathButton)) {}
    bool Create(HWND parent, int controlId);
    void SetDpi(Dpi dpi);
    int PreferredHeight() const;

    void Show(const InfoBarTexts& texts);
    std::wstring PathText() const;

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnEraseBackground(HDC dc);
    void OnSize();
    HWND AddStatic(int id, const wchar_t* text);
    HWND Control(int id) const { return GetDlgItem(Handle(), id); }

    PathButtonClick onPathButton_;
    Dpi dpi_;
    UiFont font_;
};

}  // namespace wq::ui
