/*
 * Reads a whole ZIP archive held in memory into entries, and writes entries into a new archive.
 * Reading goes FindDirectory, then ReadCentral, then ReadEntries; each checks its records against
 * the others and against the caller's limits before any data is inflated. Every failure goes
 * through Reader::Fail, which records the problem and the entry name and clears the entries, so a
 * result holds all entries or none. Writing puts each local header with its data first, then the
 * central directory, then the end records, switching to ZIP64 fields when a value does not fit.
 */
#include "core/zip/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <optional>

#include "core/text/unicode.h"

namespace wq::zip {
namespace {

// Record signatures as the first four bytes of each record read little-endian.
constexpr uint32_t kLocalSig = 0x04034b50;
constexpr uint32_t kCentralSig = 0x02014b50;
constexpr uint32_t kEndSig = 0x06054b50;
constexpr uint32_t kEnd64Sig = 0x06064b50;
constexpr uint32_t kLocator64Sig = 0x07064b50;
constexpr uint32_t kDescriptorSig = 0x08074b50;
// Sizes of each record's fixed part, before its variable name, extra and comment bytes.
constexpr size_t kLocalSize = 30;
constexpr size_t kCentralSize = 46;
constexpr size_t kEndSize = 22;
constexpr size_t kLocatorSize = 20;
constexpr size_t kEnd64Size = 56;
constexpr uint16_t kZip64Extra = 0x0001;
constexpr uint16_t kUnicodePathExtra = 0x7075;
// General purpose flag bits from the local and central headers.
constexpr uint16_t kFlagEncrypted = 1 << 0;
constexpr uint16_t kFlagDescriptor = 1 << 3;
constexpr uint16_t kFlagStrongEncryption = 1 << 6;
constexpr uint16_t kFlagUtf8 = 1 << 11;
constexpr uint16_t kFlagMaskedHeaders = 1 << 13;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// A 32-bit size or offset at kMax32, or a 16-bit count or disk at kMax16, means the real value
// lives in ZIP64 fields.
constexpr uint32_t kMax32 = 0xFFFFFFFF;
constexpr uint16_t kMax16 = 0xFFFF;

// Little-endian fields read with bounds checks: a read past the end fails
// the whole cursor, so callers check once after a group of reads.
class Cursor {
  public:
    // at may lie past the end; Has then fails every read instead of underflowing.
    Cursor(std::string_view bytes, uint64_t at) : bytes_(bytes), at_(at) {}
    uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
    uint64_t U64() { return Take(8); }
    std::string_view Bytes(uint64_t count) {
        if (!Has(count)) {
            failed_ = true;
            return {};
        }
        std::string_view part = bytes_.substr(at_, count);
        at_ += count;
        return part;
    }
    bool Has(uint64_t count) const {
        // Written as a subtraction so that at_ + count can never overflow.
        return !failed_ && at_ <= bytes_.size() && count <= bytes_.size() - at_;
    }
    bool Ok() const { return !failed_; }
    uint64_t At() const { return at_; }

  private:
    // Failure is sticky: once a read fails, Has stays false and every later read returns 0 or an
    // empty view.
    uint64_t Take(int count) {
        if (!Has(count)) {
            failed_ = true;
            return 0;
        }
        uint64_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[at_ + i]);
        at_ += count;
        return value;
    }

    std::string_view bytes_;
    uint64_t at_;
    bool failed_ = false;
};

// What the central directory says of one entry.
struct Central {
    uint16_t flags = 0;
    uint16_t method = 0;
    DosTime modified;
    uint32_t crc = 0;
    uint64_t packedSize = 0;
    uint64_t size = 0;
    uint64_t localOffset = 0;
    std::string_view rawName;
    std::string_view extra;
};

struct Span {
    uint64_t begin, end;
};

// Holds references to the caller's decoder and limits, so it must not outlive the Read call that
// made it.
struct Reader {
    std::string_view archive;
    const NameDecoder& decodeName;
    const Limits& limits;
    ReadResult result;

    // Returns false, so callers can write return r.Fail(...) in one step.
    bool Fail(Problem problem, std::wstring entry = {}) {
        result.problem = problem;
        result.entryName = std::move(entry);
        // Entries are dropped so that a partly read archive never reaches the caller.
        result.entries.clear();
        return false;
    }
};

// Calls `onField` with each (id, data) of an extra block; false when the block is malformed.
template <typename OnField>
bool ForEachExtra(std::string_view extra, OnField onField) {
    Cursor c(extra, 0);
    // Has(1) rather than Has(4): a lone trailing byte still enters the loop, its id read fails,
    // and the block counts as malformed.
    while (c.Has(1)) {
        uint16_t id = c.U16();
        uint16_t length = c.U16();
        std::string_view data = c.Bytes(length);
        if (!c.Ok()) return false;
        onField(id, data);
    }
    return c.Ok();
}

std::optional<std::string_view> FindExtra(std::string_view extra, uint16_t wanted) {
    std::optional<std::string_view> found;
    ForEachExtra(extra, [&](uint16_t id, std::string_view data) {
        // Only the first field with the id counts. ForEachExtra's result is ignored here, so a
        // field found before a malformed tail is still returned.
        if (id == wanted && !found) found = data;
    });
    return found;
}

bool IsUtf8(std::string_view bytes) {
    // Bytes count as UTF-8 only when converting them to wide text and back reproduces them byte
    // for byte.
    return WideToUtf8(Utf8ToWide(bytes)) == bytes;
}

// The name as text: flagged UTF-8, an Info-ZIP Unicode path that matches the
// stored bytes, or the caller's decoding.
std::optional<std::wstring> NameOf(const Central& entry, const NameDecoder& decode) {
    if (entry.flags & kFlagUtf8) {
        // A name flagged as UTF-8 that fails the check gets no fallback; ReadEntries reports it as
        // BadName.
        if (!IsUtf8(entry.rawName)) return std::nullopt;
        return Utf8ToWide(entry.rawName);
    }
    if (auto unicode = FindExtra(entry.extra, kUnicodePathExtra)) {
        Cursor c(*unicode, 0);
        std::string_view version = c.Bytes(1);
        uint32_t nameCrc = c.U32();
        // The field needs version 1 and a CRC matching the stored name bytes, so a path field that
        // no longer matches the raw name is ignored; the UTF-8 name follows the 5 bytes of version
        // and CRC.
        if (c.Ok() && version[0] == 1 && nameCrc == Crc32(entry.rawName)) {
            std::string_view utf8 = unicode->substr(5);
            if (IsUtf8(utf8)) return Utf8ToWide(utf8);
        }
    }
    return decode(entry.rawName);
}

// Fills the 32-bit fields that are at their maximum from a ZIP64 extra block.
bool ApplyZip64(std::string_view extra, uint64_t& size, uint64_t& packedSize, uint64_t* offset,
                uint32_t* disk) {
    // Only fields that hold their maximum are replaced, read in the order size, packed size,
    // offset, disk. When only packedSize is 0xFFFFFFFF, the block's first 8 bytes become it, and
    // an unneeded block is never read.
    bool needed = size == kMax32 || packedSize == kMax32 || (offset && *offset == kMax32) ||
                  (disk && *disk == kMax16);
    if (!needed) return true;
    auto block = FindExtra(extra, kZip64Extra);
    if (!block) return false;
    Cursor c(*block, 0);
    if (size == kMax32) size = c.U64();
    if (packedSize == kMax32) packedSize = c.U64();
    if (offset && *offset == kMax32) *offset = c.U64();
    if (disk && *disk == kMax16) *disk = c.U32();
    return c.Ok();
}

struct Directory {
    uint64_t offset = 0;
    uint64_t size = 0;
    uint64_t count = 0;
};

// The end record, and the ZIP64 end record when a locator precedes it.
bool FindDirectory(Reader& r, Directory& dir) {
    const std::string_view a = r.archive;
    if (a.size() < kEndSize) return r.Fail(Problem::NotAnArchive);
    std::optional<uint64_t> end;
    // The end record can be followed by a comment of at most 65535 bytes, so the scan goes no
    // lower than size - 22 - 65535.
    const uint64_t lowest = a.size() >= kEndSize + kMax16 ? a.size() - kEndSize - kMax16 : 0;
    // The post-decrement runs before the body, so the start is one past size - 22; a 100-byte
    // archive is tried at 78 down to 0.
    for (uint64_t at = a.size() - kEndSize + 1; at-- > lowest;) {
        Cursor c(a, at);
        if (c.U32() != kEndSig) continue;
        Cursor comment(a, at + 20);
        // The comment length at offset 20 must make the record end exactly at the archive's end,
        // so signature bytes inside data or a comment are passed over; scanning backwards, the
        // match nearest the end wins.
        if (at + kEndSize + comment.U16() == a.size()) {
            end = at;
            break;
        }
    }
    if (!end) return r.Fail(Problem::NotAnArchive);
    Cursor c(a, *end + 4);
    uint16_t disk = c.U16(), directoryDisk = c.U16();
    uint16_t countHere = c.U16(), count = c.U16();
    uint32_t size = c.U32(), offset = c.U32();
    uint64_t directoryEnd = *end;
    // When the end record sits too close to the start, the cursor starts at the archive's end so
    // that no read succeeds.
    Cursor locator(a, *end >= kLocatorSize ? *end - kLocatorSize : a.size());
    if (*end >= kLocatorSize && locator.U32() == kLocator64Sig) {
        uint32_t end64Disk = locator.U32();
        uint64_t end64 = locator.U64();
        uint32_t disks = locator.U32();
        // Archives split over several disks are refused.
        if (end64Disk != 0 || disks > 1) return r.Fail(Problem::Unsupported);
        const uint64_t locatorAt = *end - kLocatorSize;
        // The ZIP64 end record must come before the locator, with room for its 56 fixed bytes.
        if (end64 > locatorAt || locatorAt - end64 < kEnd64Size) return r.Fail(Problem::Damaged);
        Cursor e(a, end64);
        if (e.U32() != kEnd64Sig) return r.Fail(Problem::Damaged);
        uint64_t recordSize = e.U64();
        e.U16();  // made by
        e.U16();  // needed
        uint32_t disk64 = e.U32(), directoryDisk64 = e.U32();
        uint64_t countHere64 = e.U64(), count64 = e.U64();
        dir.size = e.U64();
        dir.offset = e.U64();
        // The record size excludes the signature and the size field itself, 12 bytes, and must
        // span exactly up to the locator, so no unaccounted bytes lie between them.
        if (!e.Ok() || recordSize < kEnd64Size - 12 || recordSize != locatorAt - end64 - 12)
            return r.Fail(Problem::Damaged);
        if (disk64 != 0 || directoryDisk64 != 0 || countHere64 != count64)
            return r.Fail(Problem::Unsupported);
        dir.count = count64;
        // The central directory must then end where the ZIP64 end record starts, not at the
        // classic end record.
        directoryEnd = end64;
    } else {
        if (disk != 0 || directoryDisk != 0 || countHere != count)
            return r.Fail(Problem::Unsupported);
        // Without a locator, a field at its maximum would point to ZIP64 values that are not
        // there.
        if (count == kMax16 || size == kMax32 || offset == kMax32) return r.Fail(Problem::Damaged);
        dir = {offset, size, count};
    }
    // The directory must fill exactly the bytes from its offset up to directoryEnd, with no gap.
    if (dir.offset > directoryEnd || directoryEnd - dir.offset != dir.size)
        return r.Fail(Problem::Damaged);
    // Checked before ReadCentral reserves dir.count slots.
    if (dir.count > r.limits.entryCount) return r.Fail(Problem::TooLarge);
    // Each central record takes at least 46 bytes, so a count claiming more records than fit is
    // refused before any allocation.
    if (dir.count * kCentralSize > dir.size) return r.Fail(Problem::Damaged);
    return true;
}

bool ReadCentral(Reader& r, const Directory& dir, std::vector<Central>& entries) {
    Cursor c(r.archive, dir.offset);
    uint64_t total = 0;
    entries.reserve(dir.count);
    for (uint64_t i = 0; i < dir.count; ++i) {
        Central e;
        if (c.U32() != kCentralSig) return r.Fail(Problem::Damaged);
        c.U16();  // made by
        c.U16();  // needed
        e.flags = c.U16();
        e.method = c.U16();
        e.modified.time = c.U16();
        e.modified.date = c.U16();
        e.crc = c.U32();
        e.packedSize = c.U32();
        e.size = c.U32();
        uint16_t nameLength = c.U16(), extraLength = c.U16(), commentLength = c.U16();
        // Read as 16 bits into a 32-bit variable, so that ApplyZip64 can replace 0xFFFF with its
        // 32-bit ZIP64 value.
        uint32_t disk = c.U16();
        c.U16();  // internal attributes
        c.U32();  // external attributes
        e.localOffset = c.U32();
        e.rawName = c.Bytes(nameLength);
        e.extra = c.Bytes(extraLength);
        c.Bytes(commentLength);
        // A record must not run past the directory's end into the end records.
        if (!c.Ok() || c.At() > dir.offset + dir.size) return r.Fail(Problem::Damaged);
        // The empty callback makes ForEachExtra only check the block's layout, so FindExtra later
        // works on a well-formed block.
        if (!ForEachExtra(e.extra, [](uint16_t, std::string_view) {}) ||
            !ApplyZip64(e.extra, e.size, e.packedSize, &e.localOffset, &disk))
            return r.Fail(Problem::Damaged);
        // Decoded with the caller's decoder only to name the entry in a problem report.
        std::wstring shown = r.decodeName(e.rawName);
        // Encrypted entries, masked headers, entries on another disk and methods other than stored
        // and deflated are refused.
        if (e.flags & (kFlagEncrypted | kFlagStrongEncryption | kFlagMaskedHeaders) || disk != 0 ||
            (e.method != kStored && e.method != kDeflated))
            return r.Fail(Problem::Unsupported, shown);
        // Stored data is copied as it is, so its packed and unpacked sizes must agree.
        if (e.method == kStored && e.packedSize != e.size) return r.Fail(Problem::Damaged, shown);
        total += e.size;
        // total holds the running sum of unpacked sizes; testing e.size on its own also catches a
        // size large enough to wrap the sum around.
        if (e.size > r.limits.totalSize || total > r.limits.totalSize)
            return r.Fail(Problem::TooLarge, shown);
        // With ratio 100, an entry of 1,000,000 bytes packed into 5,000 fails, since 10,000 >
        // 5,000; entries smaller than ratioFrom are not tested.
        if (e.size >= r.limits.ratioFrom && e.size / r.limits.ratio > e.packedSize)
            return r.Fail(Problem::TooLarge, shown);
        entries.push_back(e);
    }
    // The records must use up the directory exactly, with no bytes left over.
    if (c.At() != dir.offset + dir.size) return r.Fail(Problem::Damaged);
    return true;
}

// The data descriptor after the data, signed or not, with 32- or 64-bit sizes;
// it must agree with the central directory. Returns its length, or nothing.
std::optional<uint64_t> DescriptorLength(std::string_view archive, uint64_t at, const Central& e) {
    // Four layouts are tried: with signature and 32-bit sizes (16 bytes), with signature and
    // 64-bit sizes (24), then without signature (12 and 20); the first whose CRC and sizes all
    // match the central record wins.
    for (bool signature : {true, false}) {
        for (bool wide : {false, true}) {
            Cursor c(archive, at);
            if (signature && c.U32() != kDescriptorSig) continue;
            uint32_t crc = c.U32();
            uint64_t packed = wide ? c.U64() : c.U32();
            uint64_t size = wide ? c.U64() : c.U32();
            if (c.Ok() && crc == e.crc && packed == e.packedSize && size == e.size)
                return c.At() - at;
        }
    }
    return std::nullopt;
}

// The local header against the central record; the span of the entry's
// records and where its data starts.
bool CheckLocal(Reader& r, const Central& e, const std::wstring& name, uint64_t directoryOffset,
                Span& span, uint64_t& dataAt) {
    Cursor c(r.archive, e.localOffset);
    if (c.U32() != kLocalSig) return r.Fail(Problem::Damaged, name);
    c.U16();  // needed
    uint16_t flags = c.U16();
    uint16_t method = c.U16();
    c.U16();  // time
    c.U16();  // date
    uint32_t crc = c.U32();
    uint64_t packedSize = c.U32();
    uint64_t size = c.U32();
    uint16_t nameLength = c.U16(), extraLength = c.U16();
    std::string_view rawName = c.Bytes(nameLength);
    std::string_view extra = c.Bytes(extraLength);
    // The local header must agree with the central record on method, name bytes and the descriptor
    // flag.
    if (!c.Ok() || method != e.method || rawName != e.rawName ||
        (flags & kFlagDescriptor) != (e.flags & kFlagDescriptor))
        return r.Fail(Problem::Damaged, name);
    // Only the sizes are looked up, since the local header has no offset or disk field.
    if (!ApplyZip64(extra, size, packedSize, nullptr, nullptr))
        return r.Fail(Problem::Damaged, name);
    const bool described = flags & kFlagDescriptor;
    auto agrees = [&](uint64_t local, uint64_t central) {
        // With a descriptor, the local CRC and sizes may be zero; the real values then come from
        // the descriptor checked below.
        return local == central || (described && local == 0);
    };
    if (!agrees(crc, e.crc) || !agrees(packedSize, e.packedSize) || !agrees(size, e.size))
        return r.Fail(Problem::Damaged, name);
    dataAt = c.At();
    // The packed data must fit between its start and the central directory; written as a
    // subtraction so the sum cannot overflow.
    if (dataAt > directoryOffset || directoryOffset - dataAt < e.packedSize)
        return r.Fail(Problem::Damaged, name);
    uint64_t end = dataAt + e.packedSize;
    if (described) {
        // The archive is cut at the directory, so the descriptor must lie before it.
        auto length = DescriptorLength(r.archive.substr(0, directoryOffset), end, e);
        if (!length) return r.Fail(Problem::Damaged, name);
        end += *length;
    }
    // The span runs from the header's start to the end of the data or descriptor; ReadEntries
    // compares spans to find shared bytes.
    span = {e.localOffset, end};
    return true;
}

bool Inflate(std::string_view packed, std::string& out, uint64_t size) {
    // One byte more than recorded, so that data longer than recorded shows.
    out.assign(size + 1, '\0');
    z_stream z{};
    // Negative window bits select raw deflate, with no zlib header or trailer.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&z, Z_FINISH);
    // The stream must end and every input byte must be used, so packed data with trailing bytes
    // fails.
    bool ended = status == Z_STREAM_END && z.avail_in == 0;
    uint64_t produced = z.total_out;
    inflateEnd(&z);
    out.resize(produced);
    return ended;
}

bool Unpack(Reader& r, const Central& e, const std::wstring& name, uint64_t dataAt, Entry& entry) {
    std::string_view packed = r.archive.substr(dataAt, e.packedSize);
    if (e.method == kStored) {
        entry.data.assign(packed);
    } else if (!Inflate(packed, entry.data, e.size)) {
        // A failed inflate that produced more than the recorded size is reported as Size, any
        // other failure as Damaged.
        return r.Fail(entry.data.size() > e.size ? Problem::Size : Problem::Damaged, name);
    }
    // A deflated entry that produced fewer bytes than recorded ends here as Size.
    if (entry.data.size() != e.size) return r.Fail(Problem::Size, name);
    if (Crc32(entry.data) != e.crc) return r.Fail(Problem::Checksum, name);
    return true;
}

bool ReadEntries(Reader& r, const Directory& dir, const std::vector<Central>& central) {
    std::vector<std::wstring> names;
    std::vector<uint64_t> dataAt(central.size());
    std::vector<Span> spans(central.size());
    for (size_t i = 0; i < central.size(); ++i) {
        std::optional<std::wstring> name = NameOf(central[i], r.decodeName);
        // An empty name counts as bad too; the report names the entry through the caller's
        // decoder.
        if (!name || name->empty())
            return r.Fail(Problem::BadName, r.decodeName(central[i].rawName));
        if (!CheckLocal(r, central[i], *name, dir.offset, spans[i], dataAt[i])) return false;
        names.push_back(std::move(*name));
    }
    // Entries that share bytes are a way to multiply a small archive.
    std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.begin < b.begin; });
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].begin < spans[i - 1].end) return r.Fail(Problem::Damaged);

    // Every header is checked before any data is inflated, so a bad later header fails without
    // decompression work.
    std::vector<Entry> entries(central.size());
    for (size_t i = 0; i < central.size(); ++i) {
        if (!Unpack(r, central[i], names[i], dataAt[i], entries[i])) return false;
        entries[i].name = std::move(names[i]);
        entries[i].modified = central[i].modified;
    }
    r.result.entries = std::move(entries);
    return true;
}

// Put16, Put32 and Put64 append the value's low bytes first, as Cursor reads them.
void Put16(std::string& out, uint64_t value) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void Put32(std::string& out, uint64_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void Put64(std::string& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t Clamp32(uint64_t value) {
    // A value equal to kMax32 is clamped too, so the 32-bit field never holds a real value that
    // looks like the ZIP64 marker.
    return value >= kMax32 ? kMax32 : value;
}

// Raw deflate at level 6; nothing when it would not be smaller.
std::optional<std::string> Deflate(std::string_view data) {
    // Empty data is stored rather than deflated.
    if (data.empty()) return std::nullopt;
    z_stream z{};
    if (deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound gives room for the whole output, so a single Z_FINISH call completes the
    // stream.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Output that is not smaller than the input is dropped and the entry is stored instead.
    if (status != Z_STREAM_END || out.size() >= data.size()) return std::nullopt;
    return out;
}

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

struct Written {
    std::string name;
    uint16_t flags;
    uint16_t method;
    DosTime modified;
    uint32_t crc;
    uint64_t packedSize, size, localOffset;
    bool folder;
};

void WriteLocal(std::string& out, const Written& w, std::string_view packed) {
    // When either size needs 64 bits, both 32-bit fields hold the marker and the extra field holds
    // size then packed size: 4 header bytes plus 16 give 20.
    const bool wide = w.size >= kMax32 || w.packedSize >= kMax32;
    Put32(out, kLocalSig);
    Put16(out, wide ? 45 : 20);
    Put16(out, w.flags);
    Put16(out, w.method);
    Put16(out, w.modified.time);
    Put16(out, w.modified.date);
    Put32(out, w.crc);
    Put32(out, wide ? kMax32 : w.packedSize);
    Put32(out, wide ? kMax32 : w.size);
    Put16(out, w.name.size());
    Put16(out, wide ? 20 : 0);
    out += w.name;
    if (wide) {
        Put16(out, kZip64Extra);
        Put16(out, 16);
        Put64(out, w.size);
        Put64(out, w.packedSize);
    }
    out += packed;
}

void WriteCentral(std::string& out, const Written& w) {
    // Only the values that overflow go into the block, in the order size, packed size, offset,
    // which is the order ApplyZip64 reads them.
    std::string zip64;
    if (w.size >= kMax32) Put64(zip64, w.size);
    if (w.packedSize >= kMax32) Put64(zip64, w.packedSize);
    if (w.localOffset >= kMax32) Put64(zip64, w.localOffset);
    Put32(out, kCentralSig);
    Put16(out, 45);  // made by: MS-DOS, version 4.5
    Put16(out, zip64.empty() ? 20 : 45);
    Put16(out, w.flags);
    Put16(out, w.method);
    Put16(out, w.modified.time);
    Put16(out, w.modified.date);
    Put32(out, w.crc);
    Put32(out, Clamp32(w.packedSize));
    Put32(out, Clamp32(w.size));
    Put16(out, w.name.size());
    Put16(out, zip64.empty() ? 0 : zip64.size() + 4);
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    // DOS attribute 0x10 marks a folder and 0x20 a plain file.
    Put32(out, w.folder ? 0x10 : 0x20);
    Put32(out, Clamp32(w.localOffset));
    out += w.name;
    if (!zip64.empty()) {
        Put16(out, kZip64Extra);
        Put16(out, zip64.size());
        out += zip64;
    }
}

void WriteEnd(std::string& out, uint64_t count, uint64_t directoryOffset) {
    // The central records were just appended after directoryOffset, so their length is what out
    // has grown by since.
    const uint64_t directorySize = out.size() - directoryOffset;
    // When the count, size or offset is too large, a ZIP64 end record and a locator pointing to it
    // go before the classic end record, whose fields then hold the markers; the record size
    // written is 56 - 12 = 44.
    if (count >= kMax16 || directorySize >= kMax32 || directoryOffset >= kMax32) {
        const uint64_t end64 = out.size();
        Put32(out, kEnd64Sig);
        Put64(out, kEnd64Size - 12);
        Put16(out, 45);
        Put16(out, 45);
        Put32(out, 0);
        Put32(out, 0);
        Put64(out, count);
        Put64(out, count);
        Put64(out, directorySize);
        Put64(out, directoryOffset);
        Put32(out, kLocator64Sig);
        Put32(out, 0);
        Put64(out, end64);
        Put32(out, 1);
    }
    Put32(out, kEndSig);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, count >= kMax16 ? kMax16 : count);
    Put16(out, count >= kMax16 ? kMax16 : count);
    Put32(out, Clamp32(directorySize));
    Put32(out, Clamp32(directoryOffset));
    Put16(out, 0);  // comment
}

}  // namespace

// Local headers and data are written first, recording each header's offset, and the central
// directory is written only afterwards from those records.
std::string Write(const std::vector<Entry>& entries) {
    std::string out;
    std::vector<Written> written;
    written.reserve(entries.size());
    for (const Entry& entry : entries) {
        Written w;
        w.name = WideToUtf8(entry.name);
        // The UTF-8 flag is set only when the name has non-ASCII bytes.
        w.flags = IsAscii(w.name) ? 0 : kFlagUtf8;
        w.modified = entry.modified;
        w.folder = entry.IsFolder();
        w.crc = Crc32(entry.data);
        w.size = entry.data.size();
        w.localOffset = out.size();
        std::optional<std::string> deflated = Deflate(entry.data);
        // packed points into deflated or entry.data, so it is used up within this iteration,
        // before deflated goes out of scope.
        std::string_view packed = deflated ? std::string_view(*deflated) : entry.data;
        w.method = deflated ? kDeflated : kStored;
        w.packedSize = packed.size();
        WriteLocal(out, w, packed);
        written.push_back(std::move(w));
    }
    const uint64_t directoryOffset = out.size();
    for (const Written& w : written) WriteCentral(out, w);
    WriteEnd(out, written.size(), directoryOffset);
    return out;
}

DosTime MakeDosTime(int year, int month, int day, int hour, int minute, int second) {
    // Years before 1980 cannot be encoded and give all fields zero.
    if (year < 1980) return {};
    // Seconds are stored halved, so odd seconds lose one: 13:45:30 gives (13 << 11) | (45 << 5) |
    // 15 = 28079.
    return {static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2)),
            static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day)};
}

uint32_t Crc32(std::string_view data) {
    // Starting crc32_z from 0 gives the CRC-32 of the data alone.
    return static_cast<uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
}

ReadResult Read(std::string_view archive, const NameDecoder& decodeName, const Limits& limits) {
    Reader r{archive, decodeName, limits, {}};
    Directory dir;
    std::vector<Central> central;
    // Each step runs only if the one before succeeded; after a failure the result carries the
    // problem and no entries.
    if (FindDirectory(r, dir) && ReadCentral(r, dir, central)) ReadEntries(r, dir, central);
    return std::move(r.result);
}

}  // namespace wq::zip
