// A read-only view of a long text, white, with a vertical scroll bar. It lays
// out and draws only the lines it shows, so that a text of many megabytes
// shows at once; lines wrap at its width. A click selects a line, a drag or
// Shift+click a range of lines; Ctrl+C copies them, Ctrl+A selects all.
// WM_SETTEXT and WM_GETTEXT work as on an edit control.
#pragma once

#include <optional>
#include <vector>

#include "core/views/text_lines.h"
#include "ui/window.h"

namespace wq::ui {

class TextPane final : public Window {
  public:
    static constexpr wchar_t kClassName[] = L"WqTextPane";

    explicit TextPane(ErrorReport& errors);
    ~TextPane() override;

    // A child with a sunken edge, in the parent's font or the GUI font.
    bool Create(HWND parent, int controlId);
    // Shows the text from its first line, nothing selected.
    void SetLines(TextLines lines);

  private:
    // A line as it was drawn last: its index and its rows.
    struct ShownLine {
        size_t line;
        int top, bottom;
    };

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnSize();
    void OnVScroll(int request);
    void OnMouseWheel(int delta);
    void OnKeyDown(UINT key);
    void OnButtonDown(POINT point);
    void OnMouseMove(POINT point);
    LRESULT OnGetText(size_t capacity, wchar_t* buffer) const;

    int Rows() const;
    int TextWidth() const;
    int LineHeight(HDC dc, size_t line) const;
    size_t LastTop() const;
    void UpdateScrollBar();
    void ScrollTo(long long top);
    std::optional<size_t> LineAt(int y) const;
    void Select(size_t anchor, size_t active);
    void CopySelection() const;

    TextLines lines_;
    size_t top_ = 0;
    size_t lastTop_ = 0;
    std::optional<size_t> anchor_, active_;
    HFONT font_ = nullptr;
    int rowHeight_ = 1;
    std::vector<ShownLine> shown_;
};

}  // namespace wq::ui
