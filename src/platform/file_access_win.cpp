/*
 * Reads, writes and deletes whole files with Win32 calls and maps the thread's last error to a
 * FileFailure. Reads share the file for reading, writing and deletion, and go on in 1 MiB chunks
 * until ReadFile returns no bytes. Writes replace the file and report the first failure, including
 * one from closing the handle.
 */
#include "platform/file_access.h"

#include <windows.h>

#include <algorithm>

namespace wq {
namespace {

// Must run straight after the failing call, before anything else can change the thread's last
// error.
FileFailure LastFailure() {
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return FileFailure::Missing;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return FileFailure::InUse;
        case ERROR_ACCESS_DENIED:
            return FileFailure::Denied;
        default:
            return FileFailure::Other;
    }
}

}  // namespace

FileFailure ReadWholeFile(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastFailure();
    struct Closer {
        HANDLE handle;
        ~Closer() { CloseHandle(handle); }
    } closer{file};
    // Until the end, which a file still being written may have moved.
    constexpr DWORD kChunk = 1 << 20;
    LARGE_INTEGER size{};
    // The size is only a reservation hint, with one extra chunk so the last read does not force a
    // reallocation; the loop reads on past it if the file has grown.
    if (GetFileSizeEx(file, &size)) bytes.reserve(static_cast<size_t>(size.QuadPart) + kChunk);
    for (;;) {
        size_t at = bytes.size();
        bytes.resize(at + kChunk);
        DWORD done = 0;
        if (!ReadFile(file, bytes.data() + at, kChunk, &done, nullptr)) {
            FileFailure failure = LastFailure();
            // Partial data is discarded, so a failed read always leaves the bytes empty.
            bytes.clear();
            return failure;
        }
        bytes.resize(at + done);
        // Zero bytes read marks the end of the file; the resize has already dropped the unused
        // tail of the last chunk.
        if (done == 0) return FileFailure::None;
    }
}

FileFailure WriteWholeFile(const std::wstring& path, std::string_view bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastFailure();
    FileFailure failure = FileFailure::None;
    for (size_t at = 0; at < bytes.size() && failure == FileFailure::None;) {
        // Chunks of at most 1 MiB; a write that makes no progress sets a failure, which ends the
        // loop.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - at, 1 << 20));
        DWORD done = 0;
        if (!WriteFile(file, bytes.data() + at, chunk, &done, nullptr) || done == 0)
            failure = LastFailure();
        at += done;
    }
    // A failure to close is reported only when every write succeeded, so the first failure is the
    // one returned.
    if (!CloseHandle(file) && failure == FileFailure::None) failure = LastFailure();
    return failure;
}

FileFailure RemoveFile(const std::wstring& path) {
    return DeleteFileW(path.c_str()) ? FileFailure::None : LastFailure();
}

}  // namespace wq
