// A picture as a 32-bit top-down DIB section with premultiplied alpha, the
// form per-pixel-alpha layered windows (UpdateLayeredWindow) take.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

struct IWICBitmapSource;

namespace wq {

class PremultipliedBitmap {
  public:
    // Any picture WIC can decode (PNG, BMP, JPEG, ...); the first frame.
    // Empty when the file cannot be read or decoded.
    static std::optional<PremultipliedBitmap> Load(const std::wstring& path);
    // A picture held in memory, such as one that arrived over the network.
    static std::optional<PremultipliedBitmap> FromMemory(std::string_view bytes);
    // A picture carried as resource `name` of type `type` in `module`,
    // scaled by dpi / 96 (premultiplied first, so edges keep their colour).
    static std::optional<PremultipliedBitmap> FromResource(HMODULE module, const wchar_t* name,
                                                           const wchar_t* type, UINT dpi);

    PremultipliedBitmap(PremultipliedBitmap&& other) noexcept;
    PremultipliedBitmap& operator=(PremultipliedBitmap&& other) noexcept;
    PremultipliedBitmap(const PremultipliedBitmap&) = delete;
    PremultipliedBitmap& operator=(const PremultipliedBitmap&) = delete;
    ~PremultipliedBitmap();

    HBITMAP Handle() const { return bitmap_; }
    SIZE Size() const { return size_; }

  private:
    static std::optional<PremultipliedBitmap> FromSource(IWICBitmapSource* source);
    std::optional<PremultipliedBitmap> ScaledTo(SIZE size) const;
    PremultipliedBitmap(HBITMAP bitmap, SIZE size) : bitmap_(bitmap), size_(size) {}

    HBITMAP bitmap_ = nullptr;
    SIZE size_{};
};

}  // namespace wq
