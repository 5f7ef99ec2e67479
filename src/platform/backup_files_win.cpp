/*
 * Implements the backup file interface on Win32. Attribute queries, size-bounded whole-file reads,
 * flushed writes and folder calls go straight to the file system. Moves and deletions go through
 * the shared INI storage. MoveOver takes the storage lock on the target before replacing it, and
 * fails when no lock is given. DecodeArchiveName turns archive names without the UTF-8 flag into
 * wide text using code page 936.
 */
#include "platform/backup_files.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "core/ini/ini_storage.h"
#include "core/store/path_helpers.h"
#include "platform/file_access.h"
#include "platform/folder_entries.h"

namespace wq {
namespace {

constexpr UINT kChineseCodePage = 936;

// Owns a file handle; INVALID_HANDLE_VALUE, which CreateFileW returns on failure, marks an empty
// object that is never closed.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (Valid()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

  private:
    HANDLE handle_;
};

}  // namespace

void WinBackupFiles::Enumerate(const std::wstring& folder,
                               const std::function<void(const std::wstring& name)>& onEntry) {
    EnumerateFolder(folder, onEntry);
}

bool WinBackupFiles::Exists(const std::wstring& path) {
    return GetPathKind(path) != PathKind::Missing;
}

bool WinBackupFiles::IsFolder(const std::wstring& path) {
    return GetPathKind(path) == PathKind::Folder;
}

// The size is asked first, so that a huge file is never read into memory.
bool WinBackupFiles::Read(const std::wstring& path, std::string& bytes, uint64_t limit) {
    bytes.clear();
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // Joins the two 32-bit halves into the 64-bit size; high 1 and low 0 gives 4 GiB.
    const uint64_t size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size > limit) return false;
    // Checked again after reading, because the file may have grown between the size query and the
    // read.
    if (ReadWholeFile(path, bytes) != FileFailure::None || bytes.size() > limit) {
        bytes.clear();
        return false;
    }
    return true;
}

std::optional<zip::DosTime> WinBackupFiles::Modified(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    FILETIME local{};
    zip::DosTime time;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        !FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) ||
        !FileTimeToDosDateTime(&local, &time.date, &time.time))
        return std::nullopt;
    return time;
}

bool WinBackupFiles::Write(const std::wstring& path, std::string_view bytes) {
    Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    while (!bytes.empty()) {
        // Writes at most 16 MiB per call so the count fits a DWORD; a call that writes nothing
        // counts as a failure, which also keeps the loop from spinning.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 24));
        DWORD done = 0;
        if (!WriteFile(file.Get(), bytes.data(), chunk, &done, nullptr) || done == 0) return false;
        bytes.remove_prefix(done);
    }
    // The flush is part of success, so data that cannot be flushed fails the write.
    return FlushFileBuffers(file.Get());
}

bool WinBackupFiles::MoveOver(const std::wstring& from, const std::wstring& to) {
    IniStorage& storage = SystemIniStorage();
    // The lock is on the destination and is held until the move returns; a null lock fails without
    // moving anything.
    std::unique_ptr<StorageLock> lock = storage.Lock(to);
    return lock && storage.MoveOver(from, to);
}

bool WinBackupFiles::Remove(const std::wstring& path) {
    return SystemIniStorage().Remove(path);
}

bool WinBackupFiles::MakeFolder(const std::wstring& path) {
    // Fails when the folder already exists, as well as when its parent is missing.
    return CreateDirectoryW(path.c_str(), nullptr);
}

bool WinBackupFiles::RemoveFolder(const std::wstring& path) {
    // Only an empty folder can be removed.
    return RemoveDirectoryW(path.c_str());
}

std::wstring DecodeArchiveName(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    // The first call measures the wide length and the second fills it; when the conversion fails,
    // the length is 0 and the result is empty.
    int length = MultiByteToWideChar(kChineseCodePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(kChineseCodePage, 0, bytes.data(), size, text.data(), length);
    return text;
}

}  // namespace wq
