// The news window, class "TWindowInfo": a small borderless window with
// rounded corners in the bottom right corner of the work area, showing the
// maker's news: its picture, title and message. The picture and the message
// open their links; a message that links a buoy module starts its download
// instead. It closes by itself after twenty seconds unless it offers a new
// version. Its title is the news title.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/news/news_entry.h"
#include "platform/premultiplied_bitmap.h"
#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::ui {

class TWindowInfo final : public Window {
  public:
    static constexpr wchar_t kClassName[] = L"TWindowInfo";

    struct Actions {
        // OpenNewPack: the question whether to download the new version.
        std::function<void(const std::wstring& textLink)> offerUpdate;
        // The buoy module download, with the digest the file must have.
        std::function<void(const std::wstring& address, const std::wstring& digest)> downloadModule;
    };

    TWindowInfo(ErrorReport& errors, Actions actions);

    // Shown without taking the focus; false when it could not be.
    bool Show(NewsEntry entry);
    bool IsOpen() const { return Handle() != nullptr; }

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void FormShow();
    void PlaceInCorner();
    void OnPaint();
    void PaintPicture(HDC dc) const;
    void OnButtonDown(POINT point);
    bool OnSetCursor(LPARAM lParam) const;
    enum class Spot { Close, Picture, Text, Elsewhere };
    Spot SpotAt(POINT point) const;
    void ShowImgClick();
    void Lab_TextClick();
    void CloseImgClick();
    RECT Scaled(const RECT& at96) const;

    Actions actions_;
    NewsEntry entry_;
    std::optional<PremultipliedBitmap> picture_;
    Dpi dpi_;
    UiFont bold_;
};

}  // namespace wq::ui
