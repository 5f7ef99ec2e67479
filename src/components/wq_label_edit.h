// A single-line edit with its caption above it, drawn with a one-colour
// border that fills in while the mouse is over the field.
#pragma once

#include <windows.h>

#include <string>

namespace wq {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TWqLabelEdit {
  public:
    // RGB(0x71, 0xC3, 0xF7)
    static constexpr COLORREF kDefaultBorderBrush = 16237425;
    // Between the caption's bottom and the field's top.
    static constexpr int kLabelSpacing = 3;

    TWqLabelEdit() = default;
    TWqLabelEdit(const TWqLabelEdit&) = delete;
    TWqLabelEdit& operator=(const TWqLabelEdit&) = delete;
    ~TWqLabelEdit();

    // The field takes bounds (in the parent's client coordinates); the caption
    // sits above it. Both use the parent's font.
    bool Create(HWND parent, int id, const RECT& bounds, const std::wstring& caption);

    // The field; a change of alignment replaces it with a new window.
    HWND Edit() const { return edit_; }
    HWND Label() const { return label_; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    COLORREF BorderBrush() const { return borderBrush_; }
    void SetBorderBrush(COLORREF color);

    // Whether the mouse is over the field.
    bool Hovering() const { return hovering_; }

    std::wstring About = L"关于...";

  private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    void RecreateEdit();
    void MouseMoved();
    void MouseLeft();
    void DrawBorder();
    COLORREF FieldBackground() const;

    HWND edit_ = nullptr;
    HWND label_ = nullptr;
    TAlignment alignment_ = taLeftJustify;
    COLORREF borderBrush_ = kDefaultBorderBrush;
    bool hovering_ = false;
};

}  // namespace wq
