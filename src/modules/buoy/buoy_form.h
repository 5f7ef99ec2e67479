// The buoy window "TZR_BuoyForm": a small floating picture with per-pixel
// transparency. Dragging moves it; a click shows or hides the host's main
// window, a right click opens the host's tray menu, and the wake message of a
// second program start brings the host's main window forward.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "modules/buoy/buoy_settings.h"
#include "platform/premultiplied_bitmap.h"

namespace wq::buoy {

class BuoyForm {
  public:
    // Creates and shows the window; empty when it cannot be created.
    static std::unique_ptr<BuoyForm> Create(const BuoySettings& settings);
    ~BuoyForm();
    BuoyForm(const BuoyForm&) = delete;
    BuoyForm& operator=(const BuoyForm&) = delete;

    void Show();
    // The window takes the picture's size.
    void ShowPicture(PremultipliedBitmap picture);
    void SetOpacity(BYTE opacity);

  private:
    struct Drag {
        POINT pressedAt;     // screen
        POINT windowOrigin;  // screen, when pressed
        bool moved = false;
    };

    BuoyForm(std::optional<PremultipliedBitmap> picture, BYTE opacity)
        : picture_(std::move(picture)), opacity_(opacity) {}

    static bool RegisterWindowClass();
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnLeftButtonDown(POINT screen);
    void OnMouseMove(POINT screen);
    void OnLeftButtonUp();
    void OnRightButtonUp();
    void OnWake(LPARAM reason);
    void OnDestroy();

    POINT ScreenPoint(LPARAM clientPoint) const;
    POINT Origin() const;
    void Redraw();

    HWND hwnd_ = nullptr;
    std::optional<PremultipliedBitmap> picture_;
    BYTE opacity_;
    std::optional<Drag> drag_;
};

}  // namespace wq::buoy
