/*
 * Decodes pictures with WIC into 32-bit premultiplied BGRA and copies the first frame into a
 * top-down DIB section owned by PremultipliedBitmap. Each public loader holds a COM apartment for
 * the call, picks a decoder for a file, memory or a module resource, and passes the converted
 * source to FromSource, which checks the size and copies the pixels. FromResource can then rescale
 * by area for the screen DPI. The object owns its HBITMAP alone: a move hands it over and leaves
 * the source null, and the destructor deletes it.
 */
#include "platform/premultiplied_bitmap.h"
#include "platform/com_apartment.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <cstring>
#include <utility>

#include "core/picture/area_scale.h"

namespace wq {

namespace {

using Microsoft::WRL::ComPtr;

ComPtr<IWICImagingFactory> ImagingFactory() {
    ComPtr<IWICImagingFactory> factory;
    // Null on failure; each caller checks before using it.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&factory))))
        return nullptr;
    return factory;
}

ComPtr<IWICBitmapSource> Premultiplied(IWICBitmapDecoder* decoder) {
    ComPtr<IWICBitmapFrameDecode> frame;
    // Only frame 0 is read; WICConvertBitmapSource turns whatever format the frame has into
    // premultiplied BGRA, so later copies take 4 bytes per pixel unchanged.
    if (FAILED(decoder->GetFrame(0, &frame))) return nullptr;
    ComPtr<IWICBitmapSource> converted;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.Get(), &converted)))
        return nullptr;
    return converted;
}

ComPtr<IWICBitmapSource> DecodeFirstFrame(const std::wstring& path) {
    ComPtr<IWICImagingFactory> factory = ImagingFactory();
    ComPtr<IWICBitmapDecoder> decoder;
    if (!factory ||
        FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &decoder)))
        return nullptr;
    return Premultiplied(decoder.Get());
}

// The bytes must outlive the decoding.
ComPtr<IWICBitmapSource> DecodeMemory(const BYTE* bytes, DWORD size) {
    ComPtr<IWICImagingFactory> factory = ImagingFactory();
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    if (!bytes || !factory || FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes), size)) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, &decoder)))
        return nullptr;
    return Premultiplied(decoder.Get());
}

// The resource's bytes stay mapped for as long as the module is loaded.
ComPtr<IWICBitmapSource> DecodeResource(HMODULE module, const wchar_t* name, const wchar_t* type) {
    HRSRC found = FindResourceW(module, name, type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    auto* bytes = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
    // A missing resource passes null with size 0, which DecodeMemory refuses.
    return DecodeMemory(bytes, bytes ? SizeofResource(module, found) : 0);
}

HBITMAP CreateTopDownDib(SIZE size, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    // A negative height makes the DIB top-down, so row 0 is the top row, the order in which WIC
    // copies rows.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // With no section handle the system allocates the pixels and returns their address through
    // bits; the result is null on failure.
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Pictures are outside input: a side this long is refused before any memory
// is asked for (the pixels of the largest allowed one take 1 GiB).
constexpr UINT kMaxSide = 0x4000;

}  // namespace

std::optional<PremultipliedBitmap> PremultipliedBitmap::Load(const std::wstring& path) {
    // The apartment is declared first, so it outlives the decoder and converter, which are
    // released at the end of the return statement.
    ComApartment com;
    return FromSource(DecodeFirstFrame(path).Get());
}

std::optional<PremultipliedBitmap> PremultipliedBitmap::FromMemory(std::string_view bytes) {
    // A size a DWORD cannot hold is refused before the cast would cut it short.
    if (bytes.size() > MAXDWORD) return std::nullopt;
    ComApartment com;
    return FromSource(
        DecodeMemory(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))
            .Get());
}

std::optional<PremultipliedBitmap> PremultipliedBitmap::FromResource(HMODULE module,
                                                                     const wchar_t* name,
                                                                     const wchar_t* type,
                                                                     UINT dpi) {
    ComApartment com;
    std::optional<PremultipliedBitmap> picture =
        FromSource(DecodeResource(module, name, type).Get());
    // At 96 dpi the picture is returned as decoded; otherwise MulDiv scales with rounding, so a
    // 32x20 picture at 144 dpi becomes 48x30.
    if (!picture || dpi == USER_DEFAULT_SCREEN_DPI) return picture;
    return picture->ScaledTo({MulDiv(picture->size_.cx, dpi, USER_DEFAULT_SCREEN_DPI),
                              MulDiv(picture->size_.cy, dpi, USER_DEFAULT_SCREEN_DPI)});
}

// By area, the same on every system (WIC's scalers differ in quality).
std::optional<PremultipliedBitmap> PremultipliedBitmap::ScaledTo(SIZE size) const {
    DIBSECTION dib{};
    // A size that rounds to 0 or below is refused; GetObjectW fills dsBm.bmBits with the DIB's
    // pixel memory.
    if (size.cx <= 0 || size.cy <= 0 || !GetObjectW(bitmap_, sizeof(dib), &dib))
        return std::nullopt;
    const auto* bytes = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
    // Rows of 32-bit pixels are packed with no padding, so the source is exactly width*height*4
    // bytes: 10x10 is 400.
    Pixels source{size_.cx, size_.cy, {bytes, bytes + size_t{4} * size_.cx * size_.cy}};
    // ScaleByArea returns packed rows of the new size, which are copied straight into the new DIB
    // below.
    Pixels scaled = ScaleByArea(source, size.cx, size.cy);
    void* bits = nullptr;
    PremultipliedBitmap bitmap(CreateTopDownDib(size, &bits), size);
    if (!bitmap.bitmap_) return std::nullopt;
    std::memcpy(bits, scaled.bytes.data(), scaled.bytes.size());
    return bitmap;
}

std::optional<PremultipliedBitmap> PremultipliedBitmap::FromSource(IWICBitmapSource* source) {
    UINT width = 0, height = 0;
    // Zero or over-long sides are refused before memory is asked for; at the limit, 16384*4*16384
    // is 2^30 bytes, which still fits the UINT buffer size below.
    if (!source || FAILED(source->GetSize(&width, &height)) || width == 0 || height == 0 ||
        width > kMaxSide || height > kMaxSide)
        return std::nullopt;

    SIZE size{static_cast<LONG>(width), static_cast<LONG>(height)};
    void* bits = nullptr;
    PremultipliedBitmap bitmap(CreateTopDownDib(size, &bits), size);
    if (!bitmap.bitmap_) return std::nullopt;
    // Width 100 gives a stride of 400 bytes; the null rectangle copies the whole picture into the
    // DIB.
    const UINT stride = width * 4;
    if (FAILED(source->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits))))
        return std::nullopt;
    return bitmap;
}

PremultipliedBitmap::PremultipliedBitmap(PremultipliedBitmap&& other) noexcept
    : bitmap_(std::exchange(other.bitmap_, nullptr)), size_(other.size_) {}

PremultipliedBitmap& PremultipliedBitmap::operator=(PremultipliedBitmap&& other) noexcept {
    // Self-assignment is skipped so the handle is not deleted and then taken back.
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
