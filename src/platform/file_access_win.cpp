#include "platform/file_access.h"

#include <windows.h>

namespace wq {
namespace {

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
    if (GetFileSizeEx(file, &size)) bytes.reserve(static_cast<size_t>(size.QuadPart) + kChunk);
    for (;;) {
        size_t at = bytes.size();
        bytes.resize(at + kChunk);
        DWORD done = 0;
        if (!ReadFile(file, bytes.data() + at, kChunk, &done, nullptr)) {
            FileFailure failure = LastFailure();
            bytes.clear();
            return failure;
        }
        bytes.resize(at + done);
        if (done == 0) return FileFailure::None;
    }
}

FileFailure RemoveFile(const std::wstring& path) {
    return DeleteFileW(path.c_str()) ? FileFailure::None : LastFailure();
}

}  // namespace wq
