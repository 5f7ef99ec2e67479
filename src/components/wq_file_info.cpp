/*
 * Fills the file-information fields from a file's version resource. SetFileName picks the file,
 * using the program's own executable for a blank name, then reads its version data. It looks up
 * each string in the block of the first translation and stores the file size as text. When the
 * file is missing or has no version resource, the fields keep their earlier values.
 */
#include "components/wq_file_info.h"

#include <windows.h>

#include <cwchar>
#include <optional>
#include <vector>

#include "core/text/size_text.h"
#include "core/text/unicode.h"
#include "core/text/version_text.h"
#include "platform/process.h"

namespace wq {
namespace {

// The version resource of one file, its strings looked up in the block of its
// first translation.
class VersionInfo {
  public:
    static std::optional<VersionInfo> Read(const std::wstring& path) {
        DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
        // Zero means the file has no version resource.
        if (size == 0) return std::nullopt;
        VersionInfo info;
        info.data_.resize(size);
        // When the data cannot be read, the result still exists but has no string block, so every
        // String call gives an empty text.
        if (!GetFileVersionInfoW(path.c_str(), 0, size, info.data_.data())) return info;
        info.stringBlock_ = info.FirstTranslationBlock();
        return info;
    }

    std::wstring String(const wchar_t* name) const {
        if (stringBlock_.empty()) return {};
        void* value = nullptr;
        UINT length = 0;
        std::wstring path = stringBlock_ + name;
        // A name missing from the block gives an empty text; the value points into data_ and is
        // copied out.
        if (!VerQueryValueW(data_.data(), path.c_str(), &value, &length) || !value) return {};
        return static_cast<const wchar_t*>(value);
    }

  private:
    // "\StringFileInfo\<language><code page>\", both as four hexadecimal digits.
    std::wstring FirstTranslationBlock() const {
        void* value = nullptr;
        UINT length = 0;
        // The translation value is an array of language and code page word pairs; fewer than four
        // bytes means there is none to use.
        if (!VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
            length < sizeof(DWORD))
            return {};
        const auto* translation = static_cast<const WORD*>(value);
        wchar_t block[32];
        // Example: the words 0x0804 and 0x04b0 give \StringFileInfo\080404b0\.
        std::swprintf(block, std::size(block), L"\\StringFileInfo\\%04x%04x\\", translation[0],
                      translation[1]);
        return block;
    }

    std::vector<BYTE> data_;
    std::wstring stringBlock_;
};

std::wstring OwnExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result as long as the buffer means the path was cut, so the buffer doubles from
        // MAX_PATH (260) to 520 and on until the path fits.
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

// A file that cannot be asked counts as empty.
uint64_t FileSizeOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    // Example: high 1 and low 5 give 4294967301 bytes.
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace

void TWqFileInfo::SetFileName(const std::wstring& fileName) {
    fileName_ = TrimBlanks(fileName).empty() ? OwnExecutablePath() : fileName;
    if (!FileExists(fileName_)) return;
    std::optional<VersionInfo> info = VersionInfo::Read(fileName_);
    if (!info) return;
    companyName_ = info->String(L"CompanyName");
    fileDescription_ = info->String(L"FileDescription");
    fileVersion_ = info->String(L"FileVersion");
    internalName_ = info->String(L"InternalName");
    legalCopyright_ = info->String(L"LegalCopyRight");
    legalTrademarks_ = info->String(L"LegalTradeMarks");
    originalFilename_ = info->String(L"OriginalFileName");
    productName_ = info->String(L"ProductName");
    productVersion_ = info->String(L"ProductVersion");
    comments_ = info->String(L"Comments");
    fileSize_ = SizeText(FileSizeOf(fileName_));
}

int TWqFileInfo::FileVersionWqNumeric() const {
    return LastVersionNumber(fileVersion_);
}

}  // namespace wq
