// ZIP archives in memory: a reader that checks a whole archive before it
// hands out a single entry, and a writer. Only what a store backup needs:
// stored and deflated entries, no encryption, no archives split over disks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wq::zip {

// Local time as ZIP entries keep it: two-second steps.
struct DosTime {
    uint16_t time = 0;
    uint16_t date = (1 << 5) | 1;  // 1980-01-01
    uint32_t Packed() const { return (static_cast<uint32_t>(date) << 16) | time; }
    auto operator<=>(const DosTime& other) const { return Packed() <=> other.Packed(); }
    bool operator==(const DosTime& other) const { return Packed() == other.Packed(); }
};

// Seconds round down to even ones; years before 1980 become 1980-01-01.
DosTime MakeDosTime(int year, int month, int day, int hour, int minute, int second);

struct Entry {
    std::wstring name;  // as stored: "/" between folders, a folder ends in "/"
    std::string data;   // uncompressed
    DosTime modified;
    bool IsFolder() const { return name.ends_with(L'/'); }
};

// Turns the bytes of a name stored without the UTF-8 flag into text.
using NameDecoder = std::function<std::wstring(std::string_view bytes)>;

// What an archive may unpack to; beyond these it is refused, so a hostile
// archive never takes more memory than the caps allow.
struct Limits {
    uint64_t totalSize = 256u << 20;  // all entries uncompressed together
    size_t entryCount = 100000;
    // Deflate compresses ordinary text well below this; only large entries count.
    uint32_t ratio = 200;
    uint64_t ratioFrom = 1u << 20;
};

enum class Problem {
    None,
    NotAnArchive,  // no end record
    Damaged,       // records that disagree, or point outside the archive
    Unsupported,   // encryption, a method other than stored or deflate, several disks
    Checksum,      // CRC-32 of the unpacked data differs
    Size,          // unpacked size differs from the recorded one
    BadName,       // not valid UTF-8 although flagged so, or empty
    TooLarge,      // beyond the limits
};

struct ReadResult {
    Problem problem = Problem::None;
    std::wstring entryName;  // the entry at fault, when one is
    std::vector<Entry> entries;
    bool Ok() const { return problem == Problem::None; }
};

// Every record, size, checksum and name is checked before the entries are
// returned; on any problem no entry is returned.
ReadResult Read(std::string_view archive, const NameDecoder& decodeName, const Limits& limits = {});

// Deflate at level 6 (stored where that is smaller), names in UTF-8 with the
// flag set when they are not plain ASCII, ZIP64 records only when needed.
std::string Write(const std::vector<Entry>& entries);

uint32_t Crc32(std::string_view data);

}  // namespace wq::zip
