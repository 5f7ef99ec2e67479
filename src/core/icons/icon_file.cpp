/*
 * Rebuilds a standalone .ico file from an icon group resource. ReadGroup checks the group
 * directory and fetches each image by its resource id through imageOf. AssembleIconFile then
 * writes a header, one 16-byte entry per image giving the offset where its bytes will lie, and the
 * images in the same order. The entries hold views into the group and into the images, which must
 * stay alive until the file string is built. ExtractedIconPath names the file an extracted icon is
 * saved under.
 */
#include "core/icons/icon_file.h"

#include <cstdio>
#include <vector>

#include "core/store/path_helpers.h"

namespace wq {
namespace {

constexpr size_t kDirectoryHeaderSize = 6;
constexpr size_t kGroupEntrySize = 14;  // GRPICONDIRENTRY: ends with a 16-bit resource id
constexpr size_t kFileEntrySize = 16;   // ICONDIRENTRY: ends with a 32-bit file offset
// The first 12 bytes of an entry have the same layout in both directories, so they are copied as
// they are; only the trailing id or offset differs.
constexpr size_t kSharedEntryFields = 12;
constexpr uint16_t kIconType = 1;

uint16_t ReadU16(std::string_view bytes, size_t at) {
    // Little-endian. Callers must keep at + 1 inside bytes, which ReadGroup ensures by checking
    // the size first.
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
}

uint32_t ReadU32(std::string_view bytes, size_t at) {
    return static_cast<uint32_t>(ReadU16(bytes, at)) | static_cast<uint32_t>(ReadU16(bytes, at + 2))
                                                           << 16;
}

void AppendU16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void AppendU32(std::string& out, uint32_t value) {
    AppendU16(out, static_cast<uint16_t>(value & 0xFFFF));
    AppendU16(out, static_cast<uint16_t>(value >> 16));
}

struct GroupEntry {
    std::string_view sharedFields;  // size, colours, planes, bit count, byte count
    std::string_view image;
};

std::optional<std::vector<GroupEntry>> ReadGroup(std::string_view group,
                                                 const IconImageSource& imageOf) {
    if (group.size() < kDirectoryHeaderSize) return std::nullopt;
    // The reserved word must be 0 and the type must be 1 (icon), so cursor groups are refused.
    if (ReadU16(group, 0) != 0 || ReadU16(group, 2) != kIconType) return std::nullopt;
    size_t count = ReadU16(group, 4);
    // For example, a count of 2 needs at least 6 + 2 * 14 = 34 bytes; a count of 0 is refused
    // outright.
    if (count == 0 || group.size() < kDirectoryHeaderSize + count * kGroupEntrySize)
        return std::nullopt;
    std::vector<GroupEntry> entries;
    for (size_t i = 0; i < count; ++i) {
        size_t at = kDirectoryHeaderSize + i * kGroupEntrySize;
        // The image's byte count is the last of the shared fields, at offset 8 of the entry.
        uint32_t declaredSize = ReadU32(group, at + 8);
        std::optional<std::string_view> image = imageOf(ReadU16(group, at + 12));
        // A missing, empty-declared or short image refuses the whole group. A longer image is cut
        // to the declared size so the copied byte count matches the data.
        if (!image || declaredSize == 0 || image->size() < declaredSize) return std::nullopt;
        entries.push_back({group.substr(at, kSharedEntryFields), image->substr(0, declaredSize)});
    }
    return entries;
}

}  // namespace

std::optional<std::string> AssembleIconFile(std::string_view groupDirectory,
                                            const IconImageSource& imageOf) {
    std::optional<std::vector<GroupEntry>> entries = ReadGroup(groupDirectory, imageOf);
    if (!entries) return std::nullopt;
    // The first image starts right after the header and all entries; with two images that is 6 + 2
    // * 16 = 38.
    uint64_t offset = kDirectoryHeaderSize + entries->size() * kFileEntrySize;
    std::string file;
    AppendU16(file, 0);
    AppendU16(file, kIconType);
    AppendU16(file, static_cast<uint16_t>(entries->size()));
    for (const GroupEntry& entry : *entries) {
        // Each offset is checked before it is written, so it always fits the 32-bit field.
        if (offset > UINT32_MAX) return std::nullopt;
        file += entry.sharedFields;
        AppendU32(file, static_cast<uint32_t>(offset));
        offset += entry.image.size();
    }
    // Images are appended in entry order, which is what the offsets computed above assume.
    for (const GroupEntry& entry : *entries) file += entry.image;
    return file;
}

std::wstring ExtractedIconPath(std::wstring_view folder, std::wstring_view programFile,
                               int number) {
    while (folder.ends_with(L'\\') || folder.ends_with(L'/')) folder.remove_suffix(1);
    wchar_t digits[16];
    // The number is zero-padded to at least three digits: 7 becomes "007", while 1234 stays
    // "1234".
    std::swprintf(digits, std::size(digits), L"%03d", number);
    return std::wstring(folder) + L'\\' + PathWithoutExt(FileNameOf(programFile)) + L'_' + digits +
           L".ico";
}

}  // namespace wq
