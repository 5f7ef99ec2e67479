// The notification of a shortcut created on the desktop, class "TInfoForm":
// a small window above the others in the corner of the work area for fifteen
// seconds, from which the shortcut goes to the batch-add page, with or
// without its file. Each notification is a window of its own; several stack.
#pragma once

#include <functional>
#include <string>

#include "platform/sys_icons.h"
#include "ui/caption_strip.h"
#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::ui {

class TInfoForm final : public Window {
  public:
    static constexpr wchar_t kClassName[] = L"TInfoForm";

    // Called with the shortcut's full path when the user takes it.
    using AddHandler = std::function<void(const std::wstring& shortcut)>;

    TInfoForm(ErrorReport& errors, std::wstring shortcut, std::wstring fileName, AddHandler onAdd);

    // Shown at once, `stackIndex` places above the bottom-right corner.
    bool Create(const std::wstring& soundFile, int stackIndex);

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void CreateButtons();
    void PlaceInCorner(int stackIndex);
    void OnPaint();
    void OnButtonDown(POINT point);
    void AddBtnbClick();
    void DelAddBtnbClick();
    void CloseImageClick();

    std::wstring shortcut_;  // full path; the window's text
    std::wstring fileName_;
    AddHandler onAdd_;
    UniqueIcon icon_;
    Dpi dpi_;
    UiFont font_;
    CaptionStrip strip_;
};

}  // namespace wq::ui
