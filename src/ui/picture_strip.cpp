#include "ui/picture_strip.h"

#include <cstring>

namespace wq::ui {

// The strip's raw pixels in a 32-bit DIB section, added in one step; the
// image list premultiplies the straight alpha itself.
HIMAGELIST LoadPictureStrip(int size, int count, int resource) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(resource), RT_RCDATA);
    const void* pixels = found ? LockResource(LoadResource(instance, found)) : nullptr;
    size_t bytes = static_cast<size_t>(size) * size * count * 4;
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32, count, 0);
    if (!pixels || SizeofResource(instance, found) != bytes) return list;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size * count;
    info.bmiHeader.biHeight = -size;  // top-down, as drawn
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return list;
    memcpy(bits, pixels, bytes);
    ImageList_Add(list, bitmap, nullptr);
    DeleteObject(bitmap);
    return list;
}

}  // namespace wq::ui
