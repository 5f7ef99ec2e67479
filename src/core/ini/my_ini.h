// TMyIni: the program's INI file. Every operation sees the file as it is now;
// the parsed text is reused only while the file's stamp is unchanged.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini/ini_document.h"
#include "core/ini/ini_storage.h"

namespace wq {

// Raised when the file system refuses a write: "Unable to write to <path>".
class IniWriteError : public std::runtime_error {
  public:
    explicit IniWriteError(const std::wstring& path);
    const std::wstring& Message() const { return message_; }

  private:
    std::wstring message_;
};

class TMyIni {
  public:
    static constexpr size_t kMaxValueLength = 2047;

    explicit TMyIni(std::wstring fileName, IniStorage& storage = SystemIniStorage());
    TMyIni(const TMyIni&) = delete;
    TMyIni& operator=(const TMyIni&) = delete;

    const std::wstring& FileName() const { return fileName_; }
    bool Exists() { return storage_.Stamp(fileName_).exists; }
    // Writes the file as it is when there is none yet: empty, in the encoding
    // of new files.
    void Create();
    // The whole file, byte for byte, written to a name no file has; or
    // removed. False when the file system refuses.
    bool CopyTo(const std::wstring& newFileName);
    bool Remove();

    // How a file this object creates is encoded; UTF-16LE with BOM unless set.
    // ANSI text the code page cannot hold still falls back to UTF-16LE.
    void SetNewFileEncoding(TextEncoding encoding) {
        newFileEncoding_ = encoding;
        loaded_ = false;  // a missing file read before this was given the old encoding
    }

    std::wstring ReadString(std::wstring_view section, std::wstring_view key,
                            std::wstring_view fallback = {});
    int ReadInteger(std::wstring_view section, std::wstring_view key, int fallback);
    bool ReadBool(std::wstring_view section, std::wstring_view key, bool fallback);
    IniKeys ReadSection(std::wstring_view section);
    // Many reads of the file as it is now, for the price of one check.
    void Read(const std::function<void(const IniDocument& doc)>& reader) { reader(Document()); }
    std::vector<std::wstring> ReadSections();
    bool SectionExists(std::wstring_view section);
    bool ValueExists(std::wstring_view section, std::wstring_view key);

    void WriteString(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    void WriteInteger(std::wstring_view section, std::wstring_view key, int value);
    void WriteBool(std::wstring_view section, std::wstring_view key, bool value);
    void EraseSection(std::wstring_view section);
    // A deletion the file system refuses is ignored.
    void DeleteKey(std::wstring_view section, std::wstring_view key);

    // Several changes in one atomic replacement of the file. `edit` returns
    // whether it changed anything.
    void Update(const std::function<bool(IniDocument&)>& edit);

  private:
    const IniDocument& Document();
    bool Load(bool forWriting);
    bool TryUpdate(const std::function<bool(IniDocument&)>& edit);

    std::wstring fileName_;
    IniStorage& storage_;
    IniDocument document_;
    TextEncoding encoding_ = TextEncoding::Utf16LeBom;
    TextEncoding newFileEncoding_ = TextEncoding::Utf16LeBom;
    FileStamp stamp_;
    bool loaded_ = false;
};

// Decimal, or hexadecimal after "0x" / "0X"; empty when the text is no 32-bit integer.
std::optional<int> ParseIniInteger(std::wstring_view text);

}  // namespace wq
