// The file system of backup and restore on the standard library, for the
// native tests: "\" in a path separates folders as it does on Windows.
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/backup/store_backup.h"
#include "core/text/unicode.h"

namespace wq {

// Implements BackupFiles on std::filesystem. Most calls use the error_code overloads, so a failure
// comes back as false or an empty result rather than an exception.
class StdBackupFiles : public BackupFiles {
  public:
    // Every backslash becomes a slash before the path is converted through UTF-8, so
    // L"D:\\Wq\\x.ini" becomes "D:/Wq/x.ini".
    static std::filesystem::path Native(std::wstring path) {
        std::replace(path.begin(), path.end(), L'\\', L'/');
        return std::filesystem::path(WideToUtf8(path));
    }

    void Enumerate(const std::wstring& folder,
                   const std::function<void(const std::wstring& name)>& onEntry) override {
        std::error_code error;
        // On an error the iterator starts at its end, so a missing folder yields no entries. Only
        // file names, not full paths, are passed on.
        for (const auto& entry : std::filesystem::directory_iterator(Native(folder), error))
            onEntry(Utf8ToWide(entry.path().filename().string()));
    }
    bool Exists(const std::wstring& path) override { return std::filesystem::exists(Native(path)); }
    bool IsFolder(const std::wstring& path) override {
        return std::filesystem::is_directory(Native(path));
    }
    // Non-regular files, and files over the limit, are refused before they are opened. The bytes
    // are cleared first, so a refusal leaves them empty.
    bool Read(const std::wstring& path, std::string& bytes, uint64_t limit) override {
        bytes.clear();
        std::error_code error;
        if (!std::filesystem::is_regular_file(Native(path), error) ||
            std::filesystem::file_size(Native(path), error) > limit)
            return false;
        std::ifstream in(Native(path), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        // Reading to the end may set eofbit, and that still counts as success.
        return static_cast<bool>(in) || in.eof();
    }
    std::optional<zip::DosTime> Modified(const std::wstring& path) override {
        std::error_code error;
        auto written = std::filesystem::last_write_time(Native(path), error);
        if (error) return std::nullopt;
        // The file clock is converted to the system clock before time_t. The tm fields count years
        // from 1900 and months from 0, hence the offsets below.
        std::time_t seconds =
            std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
        std::tm local{};
        localtime_r(&seconds, &local);
        return zip::MakeDosTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min, local.tm_sec);
    }
    bool Write(const std::wstring& path, std::string_view bytes) override {
        std::ofstream out(Native(path), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the check makes a buffered write error show in the stream state.
        out.flush();
        return static_cast<bool>(out);
    }
    bool MoveOver(const std::wstring& from, const std::wstring& to) override {
        std::error_code error;
        std::filesystem::rename(Native(from), Native(to), error);
        return !error;
    }
    bool Remove(const std::wstring& path) override {
        std::error_code error;
        // Returns false when nothing was there as well as on error.
        return std::filesystem::remove(Native(path), error);
    }
    bool MakeFolder(const std::wstring& path) override {
        std::error_code error;
        // Returns false if the folder already exists.
        return std::filesystem::create_directory(Native(path), error);
    }
    bool RemoveFolder(const std::wstring& path) override {
        std::error_code error;
        // std::filesystem::remove deletes a folder only when it is empty.
        return std::filesystem::remove(Native(path), error);
    }
};

}  // namespace wq
