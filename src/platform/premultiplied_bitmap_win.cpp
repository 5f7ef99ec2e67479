#include "platform/premultiplied_bitmap.h"
#include "platform/com_apartment.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <utility>

namespace wq {

namespace {

using Microsoft::WRL::ComPtr;

ComPtr<IWICBitmapSource> DecodeFirstFrame(const std::wstring& path) {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&factory))))
        return nullptr;
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &decoder)))
        return nullptr;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, &frame))) return nullptr;
    ComPtr<IWICBitmapSource> converted;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.Get(), &converted)))
        return nullptr;
    return converted;
}

HBITMAP CreateTopDownDib(SIZE size, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Pictures are outside input: a side this long is refused before any memory
// is asked for (the pixels of the largest allowed one take 1 GiB).
constexpr UINT kMaxSide = 0x4000;

}  // namespace

std::optional<PremultipliedBitmap> PremultipliedBitmap::Load(const std::wstring& path) {
    ComApartment com;
    ComPtr<IWICBitmapSource> source = DecodeFirstFrame(path);
    UINT width = 0, height = 0;
    if (!source || FAILED(source->GetSize(&width, &height)) || width == 0 || height == 0 ||
        width > kMaxSide || height > kMaxSide)
        return std::nullopt;

    SIZE size{static_cast<LONG>(width), static_cast<LONG>(height)};
    void* bits = nullptr;
    PremultipliedBitmap bitmap(CreateTopDownDib(size, &bits), size);
    if (!bitmap.bitmap_) return std::nullopt;
    const UINT stride = width * 4;
    if (FAILED(source->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits))))
        return std::nullopt;
    return bitmap;
}

PremultipliedBitmap::PremultipliedBitmap(PremultipliedBitmap&& other) noexcept
    : bitmap_(std::exchange(other.bitmap_, nullptr)), size_(other.size_) {}

PremultipliedBitmap& PremultipliedBitmap::operator=(PremultipliedBitmap&& other) noexcept {
    if (this != &other) {
        if (bitmap_) DeleteObject(bitmap_);
        bitmap_ = std::exchange(other.bitmap_, nullptr);
        size_ = other.size_;
    }
    return *this;
}

PremultipliedBitmap::~PremultipliedBitmap() {
    if (bitmap_) DeleteObject(bitmap_);
}

}  // namespace wq
