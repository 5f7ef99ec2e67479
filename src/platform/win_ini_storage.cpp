// INI storage on Win32: atomic replace through a flushed temporary file in the
// same folder, writers serialised by a named mutex per file, and a generation
// table in shared memory so that every process notices every write at once.
#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/ini/ini_storage.h"
#include "platform/win_ansi_codec.h"

extern "C" NTSYSAPI NTSTATUS NTAPI NtQueryFullAttributesFile(POBJECT_ATTRIBUTES attributes,
                                                             PFILE_NETWORK_OPEN_INFORMATION info);

namespace wq {
namespace {

constexpr size_t kGenerationSlots = 4096;
constexpr int kShareRetries = 200;
constexpr DWORD kShareRetryMs = 10;
// A UNICODE_STRING holds at most 32767 characters, the \??\ prefix included.
constexpr size_t kLongestNtPath = 32000;

bool IsSharingError(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

class MutexLock final : public StorageLock {
  public:
    explicit MutexLock(HANDLE mutex) : mutex_(mutex) {}
    ~MutexLock() override { ReleaseMutex(mutex_); }

  private:
    HANDLE mutex_;
};

class WinIniStorage final : public IniStorage {
  public:
    WinIniStorage() {
        mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      kGenerationSlots * sizeof(LONG64),
                                      L"Local\\WqLunquo.IniGenerations");
        if (mapping_) {
            generations_ = static_cast<volatile LONG64*>(
                MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        }
        if (!generations_) generations_ = localGenerations_.get();
    }

    FileStamp Stamp(const std::wstring& path) override {
        FileStamp stamp;
        stamp.generation = Generation(path);
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (QueryAttributes(path, data) && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            Fill(stamp, data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime);
        return stamp;
    }

    ReadResult Read(const std::wstring& path, std::string& bytes, FileStamp& stamp) override {
        stamp = FileStamp{};
        stamp.generation = Generation(path);
        HANDLE file = OpenForReading(path);
        if (file == INVALID_HANDLE_VALUE) {
            DWORD error = GetLastError();
            bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
            return missing ? ReadResult::Missing : ReadResult::Failed;
        }
        bool ok = ReadWhole(file, bytes, stamp);
        CloseHandle(file);
        return ok ? ReadResult::Ok : ReadResult::Failed;
    }

    std::unique_ptr<StorageLock> Lock(const std::wstring& path) override {
        HANDLE mutex = WriterMutex(path);
        if (!mutex) return nullptr;
        DWORD wait = WaitForSingleObject(mutex, INFINITE);
        // An abandoned mutex is ours now; the dead writer left the old file or the new one.
        if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return nullptr;
        return std::make_unique<MutexLock>(mutex);
    }

    bool Replace(const std::wstring& path, std::string_view bytes, FileStamp& stamp) override {
        // Writers hold the file's lock, so one temporary name per file will do; a
        // writer that died leaves at most that one behind, for the next to reuse.
        const std::wstring temp = path + L".~wq.tmp";
        // Wine lets a rename replace a read-only file, Windows does not: refuse it on both.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        // The handle stays open on the renamed file until it is closed; sharing it
        // keeps readers of the new file from being refused in that moment.
        HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        FileStamp written;
        DWORD done = 0;
        bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                  done == bytes.size() && FlushFileBuffers(file) && StampOf(file, written) &&
                  RenameOver(file, path);
        if (!ok) {
            FILE_DISPOSITION_INFO discard{TRUE};
            SetFileInformationByHandle(file, FileDispositionInfo, &discard, sizeof discard);
        }
        CloseHandle(file);
        if (!ok) return false;
        written.generation = InterlockedIncrement64(&generations_[Slot(path)]);
        stamp = written;
        return true;
    }

    bool MoveOver(const std::wstring& from, const std::wstring& to) override {
        if (!MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return false;
        InterlockedIncrement64(&generations_[Slot(from)]);
        InterlockedIncrement64(&generations_[Slot(to)]);
        return true;
    }

    bool Remove(const std::wstring& path) override {
        if (!DeleteFileW(path.c_str())) return false;
        InterlockedIncrement64(&generations_[Slot(path)]);
        return true;
    }

    const AnsiCodec& Ansi() const override { return codec_; }

  private:
    static size_t Slot(const std::wstring& path) { return GenerationSlot(path, kGenerationSlots); }

    uint64_t Generation(const std::wstring& path) const {
        return static_cast<uint64_t>(generations_[Slot(path)]);
    }

    static void Fill(FileStamp& stamp, DWORD sizeHigh, DWORD sizeLow, FILETIME modified) {
        stamp.exists = true;
        stamp.size = (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow;
        stamp.modified = static_cast<int64_t>(
            (static_cast<uint64_t>(modified.dwHighDateTime) << 32) | modified.dwLowDateTime);
    }

    // Every operation checks its file first, so the check asks the file system
    // directly with the path already in its own form: GetFileAttributesExW
    // would convert the path anew on every call. Paths that need Win32's
    // clean-up ("/", "." or "..", a trailing dot or blank) take the long way.
    static bool QueryAttributes(const std::wstring& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
        if (!IsPlainDrivePath(path))
            return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
        std::wstring ntPath = L"\\??\\" + path;
        auto bytes = static_cast<USHORT>(ntPath.size() * sizeof(wchar_t));
        UNICODE_STRING name{bytes, bytes, ntPath.data()};
        OBJECT_ATTRIBUTES attributes;
        InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE, nullptr, nullptr);
        FILE_NETWORK_OPEN_INFORMATION info;
        if (!NT_SUCCESS(NtQueryFullAttributesFile(&attributes, &info))) return false;
        data.dwFileAttributes = info.FileAttributes;
        data.nFileSizeHigh = static_cast<DWORD>(info.EndOfFile.QuadPart >> 32);
        data.nFileSizeLow = static_cast<DWORD>(info.EndOfFile.QuadPart);
        data.ftLastWriteTime = {static_cast<DWORD>(info.LastWriteTime.QuadPart),
                                static_cast<DWORD>(info.LastWriteTime.QuadPart >> 32)};
        return true;
    }

    static bool IsPlainDrivePath(std::wstring_view path) {
        if (path.size() < 4 || path.size() > kLongestNtPath || path[1] != L':' ||
            path[2] != L'\\' || !((path[0] | 0x20) >= L'a' && (path[0] | 0x20) <= L'z'))
            return false;
        if (path.find(L'/') != std::wstring_view::npos) return false;
        for (size_t start = 3; start <= path.size();) {
            size_t end = std::min(path.find(L'\\', start), path.size());
            std::wstring_view part = path.substr(start, end - start);
            if (part.empty() || part.back() == L'.' || part.back() == L' ') return false;
            start = end + 1;
        }
        return true;
    }

    // GetFileInformationByHandle would do, but it also asks for the volume, which is slow.
    static bool StampOf(HANDLE file, FileStamp& stamp) {
        LARGE_INTEGER size;
        FILETIME modified;
        if (!GetFileSizeEx(file, &size) || !GetFileTime(file, nullptr, nullptr, &modified))
            return false;
        Fill(stamp, static_cast<DWORD>(size.QuadPart >> 32), static_cast<DWORD>(size.QuadPart),
             modified);
        return true;
    }

    // One named mutex per file, opened once per process and kept.
    HANDLE WriterMutex(const std::wstring& path) {
        auto key = static_cast<uint32_t>(GenerationSlot(path, 0xFFFFFFFFu));
        std::lock_guard<std::mutex> guard(mutexesGuard_);
        HANDLE& mutex = mutexes_[key];
        if (!mutex) {
            wchar_t name[64];
            wsprintfW(name, L"Local\\WqLunquo.IniWriter.%u", key);
            mutex = CreateMutexW(nullptr, FALSE, name);
        }
        return mutex;
    }

    static HANDLE OpenForReading(const std::wstring& path) {
        for (int attempt = 0;; ++attempt) {
            HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION ||
                attempt == kShareRetries)
                return file;
            Sleep(kShareRetryMs);
        }
    }

    // A writer that changes the file in place (another program) shows as a
    // changed stamp; then the read is repeated.
    static bool ReadWhole(HANDLE file, std::string& bytes, FileStamp& stamp) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            FileStamp before = stamp;
            if (!StampOf(file, before) || before.size > 0x7FFFFFFF) return false;
            bytes.resize(static_cast<size_t>(before.size));
            DWORD done = 0;
            SetFilePointer(file, 0, nullptr, FILE_BEGIN);
            if (!bytes.empty() &&
                !ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr))
                return false;
            bytes.resize(done);
            FileStamp after = stamp;
            if (!StampOf(file, after)) return false;
            if (after == before && done == before.size) {
                stamp = after;
                return true;
            }
        }
        return false;
    }

    // Renaming through the open handle spares reopening the file. Readers that
    // opened the target without sharing deletion hold the rename up for a
    // moment; wait for them rather than fail.
    static bool RenameOver(HANDLE file, const std::wstring& path) {
        const DWORD nameBytes = static_cast<DWORD>(path.size() * sizeof(wchar_t));
        std::vector<BYTE> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
        auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
        rename->ReplaceIfExists = TRUE;
        rename->FileNameLength = nameBytes;
        std::memcpy(rename->FileName, path.data(), nameBytes);
        for (int attempt = 0;; ++attempt) {
            if (SetFileInformationByHandle(file, FileRenameInfo, rename,
                                           static_cast<DWORD>(buffer.size())))
                return true;
            if (!IsSharingError(GetLastError()) || attempt == kShareRetries) return false;
            Sleep(kShareRetryMs);
        }
    }

    std::mutex mutexesGuard_;
    std::unordered_map<uint32_t, HANDLE> mutexes_;
    HANDLE mapping_ = nullptr;
    std::unique_ptr<LONG64[]> localGenerations_ = std::make_unique<LONG64[]>(kGenerationSlots);
    volatile LONG64* generations_ = nullptr;
    WinAnsiCodec codec_;
};

}  // namespace

IniStorage& SystemIniStorage() {
    static WinIniStorage storage;
    return storage;
}

}  // namespace wq
