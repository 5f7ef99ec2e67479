/*
 * Draws the hotkey button's two pictures at run time instead of loading them. Each picture is
 * painted with GDI at four times its final size into a 32-bit DIB section: a button-face
 * background, a filled disc and round-capped white strokes given on a 16-unit grid. It is then
 * box-filtered down into a second DIB of the final size, and the large one is deleted.
 * HotKeyPictures owns the two small bitmaps and deletes them when it is destroyed.
 */
#include "ui/settings/hotkey_pictures.h"

#include <vector>

namespace wq::ui {
namespace {

constexpr int kGrid = 16;  // the picture's size at 96 DPI, and the units strokes are given in
// Each final pixel averages a 4 by 4 block, 16 samples.
constexpr int kOversampling = 4;

struct Stroke {
    POINT from, to;
};

// A top-down 32-bit bitmap whose pixels the code can reach.
struct Pixels {
    HBITMAP bitmap = nullptr;
    BYTE* bits = nullptr;
    int size = 0;
};

// If CreateDIBSection fails, bitmap and bits are null, and size is still set.
Pixels CreatePixels(int size) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    // A negative height makes the bitmap top-down, so row 0 is the top row, which is the order
    // Downsample's index arithmetic assumes.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    // Four bytes a pixel, so rows need no padding and a row is exactly size * 4 bytes.
    info.bmiHeader.biBitCount = 32;
    Pixels pixels{nullptr, nullptr, size};
    void* bits = nullptr;
    pixels.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels.bits = static_cast<BYTE*>(bits);
    return pixels;
}

// The disc and the white strokes on the button's face colour.
void Draw(const Pixels& canvas, COLORREF disc, const std::vector<Stroke>& strokes) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, canvas.bitmap);
    RECT all{0, 0, canvas.size, canvas.size};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    // Grid units to pixels; for a 64-pixel canvas unit is 4, and if size is not a multiple of 16
    // the truncated division leaves a strip at the right and bottom.
    int unit = canvas.size / kGrid;
    HBRUSH discBrush = CreateSolidBrush(disc);
    HGDIOBJ oldBrush = SelectObject(dc, discBrush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // The disc is inset one unit on each side: from 4 to 60 on a 64-pixel canvas.
    Ellipse(dc, unit, unit, canvas.size - unit, canvas.size - unit);
    LOGBRUSH white{BS_SOLID, RGB(255, 255, 255), 0};
    // A geometric pen is needed for the two-unit width and the round ends and joins.
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 2 * unit,
                            &white, 0, nullptr);
    SelectObject(dc, pen);
    for (const Stroke& stroke : strokes) {
        // The tick's point (7, 11) lands at (28, 44) when unit is 4.
        MoveToEx(dc, stroke.from.x * unit, stroke.from.y * unit, nullptr);
        LineTo(dc, stroke.to.x * unit, stroke.to.y * unit);
    }
    // The old objects go back into the DC before the pen and brush are deleted, so neither is
    // still selected when it is deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBitmap);
    DeleteObject(pen);
    DeleteObject(discBrush);
    DeleteDC(dc);
    // GDI may batch drawing; the flush makes sure the strokes are in the bits before Downsample
    // reads them directly.
    GdiFlush();
}

// Each pixel the average of a square of the large one's, so that edges are smooth.
void Downsample(const Pixels& large, const Pixels& small) {
    // With the sizes from DrawPicture this is kOversampling, 4.
    int factor = large.size / small.size;
    for (int y = 0; y < small.size; ++y)
        for (int x = 0; x < small.size; ++x)
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                // Each channel, alpha included, is summed over the block separately.
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += large.bits[((y * factor + dy) * large.size + x * factor + dx) * 4 +
                                          channel];
                // Truncating average: 8 samples of 255 and 8 of 0 give 2040 / 16 = 127.
                small.bits[(y * small.size + x) * 4 + channel] =
                    static_cast<BYTE>(sum / (factor * factor));
            }
}

HBITMAP DrawPicture(COLORREF disc, const std::vector<Stroke>& strokes, Dpi dpi) {
    int size = dpi.Scale(kGrid);
    Pixels large = CreatePixels(size * kOversampling);
    Pixels small = CreatePixels(size);
    Draw(large, disc, strokes);
    Downsample(large, small);
    // Only the large bitmap is freed; the small one's handle goes to the caller.
    DeleteObject(large.bitmap);
    return small.bitmap;
}

}  // namespace

// The tick is two strokes meeting at (7, 11); the cross is the two diagonals of the square from
// (5, 5) to (11, 11).
HotKeyPictures::HotKeyPictures(Dpi dpi)
    : set_(DrawPicture(RGB(0x2E, 0x9E, 0x48), {{{5, 8}, {7, 11}}, {{7, 11}, {11, 5}}}, dpi)),
      delete_(DrawPicture(RGB(0xD9, 0x3B, 0x30), {{{5, 5}, {11, 11}}, {{11, 5}, {5, 11}}}, dpi)) {}

// The class cannot be copied, so each handle is deleted by one object only.
HotKeyPictures::~HotKeyPictures() {
    DeleteObject(set_);
    DeleteObject(delete_);
}

}  // namespace wq::ui
