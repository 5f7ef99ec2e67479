// The main window's frame as the program draws it: the caption strip with
// the icon, the title and five buttons (to the tray, roll up, minimise,
// maximise, close), and a hairline border. The window keeps no system frame;
// the frame answers WM_NCHITTEST so that the edges resize and the caption
// moves the window as usual.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "core/views/main_form_layout.h"
#include "ui/ui_metrics.h"

namespace wq::ui {

class FormFrame {
  public:
    using ButtonClick = std::function<void(CaptionButton)>;

    FormFrame(HWND window, ButtonClick onClick);
    ~FormFrame();
    FormFrame(const FormFrame&) = delete;
    FormFrame& operator=(const FormFrame&) = delete;

    void SetDpi(Dpi dpi);
    // The caption's height at the DPI: the skin's, or taller for the title.
    int CaptionHeight() const;
    void SetLayout(const MainFormLayout& layout, const LayoutInput& input);
    void SetActive(bool active);
    void SetRolledUp(bool rolledUp);
    bool RolledUp() const { return rolledUp_; }

    // WM_NCHITTEST for a point in client pixels.
    LRESULT HitTest(POINT client) const;
    // Mouse messages over the caption; false when the point is no button.
    bool OnButtonDown(POINT client);
    void OnButtonUp(POINT client);
    void OnMouseMove(POINT client);
    void OnMouseLeave();

    void Paint(HDC dc, const std::wstring& title) const;
    // The caption strip and the border, for invalidation.
    void Invalidate() const;

  private:
    void PaintButton(HDC dc, const CaptionButtonPlace& place) const;
    void PaintGlyph(HDC dc, CaptionButton button, const LayoutRect& rect, COLORREF color) const;
    void SetHot(CaptionButton button);
    void CreateToolTip();
    void UpdateToolTips();
    const wchar_t* HintOf(CaptionButton button) const;
    RECT ButtonRect(CaptionButton button) const;

    HWND window_;
    ButtonClick onClick_;
    Dpi dpi_;
    UiFont titleFont_;
    HWND toolTip_ = nullptr;  // made at the first mouse move
    MainFormLayout layout_;
    LayoutInput input_;
    bool active_ = true;
    bool rolledUp_ = false;
    bool tracking_ = false;
    CaptionButton hot_ = CaptionButton::None;
    CaptionButton pressed_ = CaptionButton::None;
};

}  // namespace wq::ui
