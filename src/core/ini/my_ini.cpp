/*
 * Wraps one INI file in a cached IniDocument kept current by comparing storage stamps. Reads
 * reload only when the file's stamp differs from the one recorded at load. Each change goes
 * through TryUpdate: it takes the cross-process lock, reloads if needed, applies the edit and
 * replaces the whole file in the loaded encoding. Update turns a failed write into IniWriteError,
 * while DeleteKey ignores failure.
 */
#include "core/ini/my_ini.h"

#include <charconv>

#include "core/text/unicode.h"

namespace wq {

IniWriteError::IniWriteError(const std::wstring& path)
    : std::runtime_error("Unable to write to " + WideToUtf8(path)),
      message_(L"Unable to write to " + path) {}

// Case is folded, so paths differing only in letter case share a slot; slotCount must not be zero.
size_t GenerationSlot(std::wstring_view path, size_t slotCount) {
    uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (wchar_t c : path) {
        hash ^= static_cast<uint64_t>(FoldCase(c));
        hash *= 1099511628211ULL;
    }
    return static_cast<size_t>(hash % slotCount);
}

// Examples: " -0x10" gives -16, "0xFFFFFFFF" gives -1, "12a" and "4294967296" give nothing.
std::optional<int> ParseIniInteger(std::wstring_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == L'-' || text[0] == L'+')) {
        negative = text[0] == L'-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() >= 3 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Sixteen characters bound the copy into digits; a longer number reads as invalid.
    if (text.empty() || text.size() > 16) return std::nullopt;
    char digits[17];
    for (size_t i = 0; i < text.size(); ++i) {
        // Non-ASCII characters are rejected before narrowing, so no wide character can truncate
        // into a digit.
        if (text[i] > 0x7F) return std::nullopt;
        digits[i] = static_cast<char>(text[i]);
    }
    long long value = 0;
    auto [end, error] = std::from_chars(digits, digits + text.size(), value, base);
    // Every digit must be consumed, and an overflowing value also fails here.
    if (error != std::errc() || end != digits + text.size()) return std::nullopt;
    if (negative) value = -value;
    // Hexadecimal spells the full 32 bits, so 0xFFFFFFFF is -1.
    if (base == 16 && value > 0x7FFFFFFFLL && value <= 0xFFFFFFFFLL) value -= 0x100000000LL;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

TMyIni::TMyIni(std::wstring fileName, IniStorage& storage)
    : fileName_(std::move(fileName)), storage_(storage) {}

bool TMyIni::Load(bool forWriting) {
    std::string bytes;
    FileStamp stamp;
    ReadResult result = storage_.Read(fileName_, bytes, stamp);
    // A write must not replace a file it could not read, so forWriting fails. A read gets an empty
    // document, and loaded_ stays false so the next Document call tries again.
    if (result == ReadResult::Failed) {
        loaded_ = false;
        if (forWriting) return false;
        document_ = IniDocument();  // an unreadable file reads as empty
        return true;
    }
    DecodedText decoded;
    if (result == ReadResult::Ok && !bytes.empty())
        decoded = DecodeText(bytes, storage_.Ansi());
    else
        decoded.encoding = newFileEncoding_;  // a file with no text yet is ours to shape
    document_ = IniDocument(std::move(decoded.text));
    encoding_ = decoded.encoding;
    stamp_ = stamp;
    loaded_ = true;
    return true;
}

const IniDocument& TMyIni::Document() {
    // The whole stamp is compared, including the shared generation, so a write by another process
    // within the file time's resolution is still seen.
    if (!loaded_ || storage_.Stamp(fileName_) != stamp_) Load(false);
    return document_;
}

bool TMyIni::TryUpdate(const std::function<bool(IniDocument&)>& edit) {
    // The stamp is checked under the lock, so no other writer can change the file between this
    // reload and the replace.
    auto lock = storage_.Lock(fileName_);
    if (!lock) return false;
    if (!loaded_ || storage_.Stamp(fileName_) != stamp_) {
        if (!Load(true)) return false;
    }
    // An edit that reports no change writes nothing and still counts as success.
    if (!edit(document_)) return true;
    // The encoding is worked on as a copy and stored into encoding_ only once Replace succeeds.
    TextEncoding encoding = encoding_;
    std::string bytes = EncodeText(document_.Text(), encoding, storage_.Ansi());
    if (!storage_.Replace(fileName_, bytes, stamp_)) {
        loaded_ = false;  // the document holds an edit the file does not
        return false;
    }
    encoding_ = encoding;
    return true;
}

void TMyIni::Update(const std::function<bool(IniDocument&)>& edit) {
    if (!TryUpdate(edit)) throw IniWriteError(fileName_);
}

void TMyIni::Create() {
    // Under the lock the file is read first: one made meanwhile is kept as it is.
    Update([&](IniDocument&) { return !storage_.Stamp(fileName_).exists; });
}

bool TMyIni::CopyTo(const std::wstring& newFileName) {
    auto lock = storage_.Lock(newFileName);
    // An existing target is never overwritten; the bytes are copied as stored, without decoding,
    // under the target's lock only.
    if (!lock || storage_.Stamp(newFileName).exists) return false;
    std::string bytes;
    FileStamp stamp;
    if (storage_.Read(fileName_, bytes, stamp) != ReadResult::Ok) return false;
    return storage_.Replace(newFileName, bytes, stamp);
}

bool TMyIni::Remove() {
    auto lock = storage_.Lock(fileName_);
    // The next read reloads whether or not the removal works.
    loaded_ = false;
    return lock && storage_.Remove(fileName_);
}

std::wstring TMyIni::ReadString(std::wstring_view section, std::wstring_view key,
                                std::wstring_view fallback) {
    auto value = Document().Find(section, key);
    std::wstring_view text = value ? *value : fallback;
    // kMaxValueLength caps the fallback as well as a stored value.
    return std::wstring(text.substr(0, kMaxValueLength));
}

int TMyIni::ReadInteger(std::wstring_view section, std::wstring_view key, int fallback) {
    auto value = Document().Find(section, key);
    if (!value) return fallback;
    // A value that does not parse as an integer yields the fallback.
    return ParseIniInteger(*value).value_or(fallback);
}

bool TMyIni::ReadBool(std::wstring_view section, std::wstring_view key, bool fallback) {
    // Any nonzero integer is true; a non-numeric value such as "yes" gives the fallback.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

IniKeys TMyIni::ReadSection(std::wstring_view section) {
    return Document().Keys(section);
}

std::vector<std::wstring> TMyIni::ReadSections() {
    return Document().Sections();
}

bool TMyIni::SectionExists(std::wstring_view section) {
    return Document().HasSection(section);
}

bool TMyIni::ValueExists(std::wstring_view section, std::wstring_view key) {
    return Document().Find(section, key).has_value();
}

void TMyIni::WriteString(std::wstring_view section, std::wstring_view key,
                         std::wstring_view value) {
    Update([&](IniDocument& doc) { return doc.Write(section, key, value); });
}

void TMyIni::WriteInteger(std::wstring_view section, std::wstring_view key, int value) {
    WriteString(section, key, std::to_wstring(value));
}

void TMyIni::WriteBool(std::wstring_view section, std::wstring_view key, bool value) {
    WriteString(section, key, value ? L"1" : L"0");
}

void TMyIni::EraseSection(std::wstring_view section) {
    Update([&](IniDocument& doc) { return doc.EraseSection(section); });
}

void TMyIni::DeleteKey(std::wstring_view section, std::wstring_view key) {
    // TryUpdate rather than Update: a failed write here is silent, unlike the other writers.
    TryUpdate([&](IniDocument& doc) { return doc.DeleteKey(section, key); });
}

}  // namespace wq
