/*
 * Checks the headers of a bitmap file held in memory before it reaches a decoder. The file reads
 * the 14-byte file header, then either a 12-byte core header or an info header of 40 to 256 bytes,
 * all little-endian. It then checks the sides, the plane count and the pairing of bit depth with
 * compression. For uncompressed pixels it also checks that every row lies inside the file.
 * BmpShapeOf does all the checking, and IsBmpFile only asks whether it returns a shape.
 */
#include "core/picture/bmp_file.h"

#include <cstdint>
#include <cstdlib>

namespace wq {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;

// Little-endian; the caller must make sure that bytes `at` and `at + 1` exist.
uint32_t U16(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

uint32_t U32(std::string_view bytes, size_t at) {
    return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

struct Header {
    int64_t width = 0, height = 0;
    uint32_t planes = 0, bits = 0, compression = 0;
};

// Offset 18 lies past the file header and the header's own 4-byte size field. A core header holds
// 16-bit width, height, planes and bits, and no compression field.
bool ReadHeader(std::string_view bytes, uint32_t size, Header& header) {
    size_t at = kFileHeaderSize + 4;
    if (size == kCoreHeaderSize) {
        header = {U16(bytes, at), U16(bytes, at + 2), U16(bytes, at + 4), U16(bytes, at + 6), 0};
        return true;
    }
    // Keeping the whole header inside the file makes every read below, up to offset 33, stay
    // within the bytes.
    if (size < kInfoHeaderSize || size > 256 || bytes.size() < kFileHeaderSize + size) return false;
    // Width is read as signed, so a negative width fails the side check. Height is made positive,
    // since a negative height only means the rows run top down.
    header.width = static_cast<int32_t>(U32(bytes, at));
    header.height = std::llabs(static_cast<int32_t>(U32(bytes, at + 4)));
    header.planes = U16(bytes, at + 8);
    header.bits = U16(bytes, at + 10);
    header.compression = U32(bytes, at + 12);
    return true;
}

// Only these pairs pass; 24-bit pixels with RLE compression, for example, are rejected.
bool KnownDepth(const Header& header) {
    switch (header.compression) {
        case 0:  // uncompressed
            return header.bits == 1 || header.bits == 4 || header.bits == 8 || header.bits == 16 ||
                   header.bits == 24 || header.bits == 32;
        case 1:  // RLE8
            return header.bits == 8;
        case 2:  // RLE4
            return header.bits == 4;
        case 3:  // bit fields
        case 6:  // bit fields with alpha
            return header.bits == 16 || header.bits == 32;
        default:
            return false;
    }
}

}  // namespace

bool IsBmpFile(std::string_view bytes) {
    return BmpShapeOf(bytes).has_value();
}

std::optional<BmpShape> BmpShapeOf(std::string_view bytes) {
    // The 26-byte minimum covers the file header and every field a core header read touches.
    if (bytes.size() < kFileHeaderSize + kCoreHeaderSize || bytes.substr(0, 2) != "BM")
        return std::nullopt;
    uint32_t pixelsAt = U32(bytes, 10);
    uint32_t headerSize = U32(bytes, kFileHeaderSize);
    Header header;
    if (!ReadHeader(bytes, headerSize, header)) return std::nullopt;
    if (header.width < 1 || header.width > kMaxBmpSide || header.height < 1 ||
        header.height > kMaxBmpSide || header.planes != 1 || !KnownDepth(header))
        return std::nullopt;
    // The pixels must start after both headers and before the end of the file.
    if (pixelsAt < kFileHeaderSize + headerSize || pixelsAt >= bytes.size()) return std::nullopt;
    BmpShape shape{static_cast<int>(header.width), static_cast<int>(header.height), headerSize,
                   header.bits, header.compression};
    bool compressed = header.compression == 1 || header.compression == 2;
    // The length of RLE data cannot be worked out from the headers.
    if (compressed) return shape;  // the decoder stops at the end of the data
    // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes. With
    // sides of at most 4096 and at most 32 bits, the 64-bit product cannot overflow.
    uint64_t stride = (static_cast<uint64_t>(header.width) * header.bits + 31) / 32 * 4;
    if (pixelsAt + stride * static_cast<uint64_t>(header.height) > bytes.size())
        return std::nullopt;
    return shape;
}

}  // namespace wq
