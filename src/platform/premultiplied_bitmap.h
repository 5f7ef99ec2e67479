// A picture as a 32-bit top-down DIB section with premultiplied alpha, the
// form per-pixel-alpha layered windows (UpdateLayeredWindow) take.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace wq {

class PremultipliedBitmap {
  public:
    // Any picture WIC can decode (PNG, BMP, JPEG, ...); the first frame.
    // Empty when the file cannot be read or decoded.
    static std::optional<PremultipliedBitmap> Load(const std::wstring& path);

    PremultipliedBitmap(PremultipliedBitmap&& other) noexcept;
    PremultipliedBitmap& operator=(PremultipliedBitmap&& other) noexcept;
    PremultipliedBitmap(const PremultipliedBitmap&) = delete;
    PremultipliedBitmap& operator=(const PremultipliedBitmap&) = delete;
    ~PremultipliedBitmap();

    HBITMAP Handle() const { return bitmap_; }
    SIZE Size() const { return size_; }

  private:
    PremultipliedBitmap(HBITMAP bitmap, SIZE size) : bitmap_(bitmap), size_(size) {}

    HBITMAP bitmap_ = nullptr;
    SIZE size_{};
};

}  // namespace wq
