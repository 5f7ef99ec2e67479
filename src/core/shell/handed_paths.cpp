/*
 * Builds and checks the block of null-terminated paths passed between processes, and chooses the
 * program file to start. Decoding refuses the whole block on any fault: a bad size, odd byte
 * count, missing final null or any path that is not a full drive or share path.
 */
#include "core/shell/handed_paths.h"

#include <cstring>

#include "core/text/unicode.h"

namespace wq {
namespace {

// Explorer hands a few thousand paths at most; a larger block is no selection.
constexpr size_t kMaxBlockBytes = 64u << 20;
constexpr size_t kMaxPathChars = 32767;
constexpr std::wstring_view kStoreInFolder = L"TextFile\\Lists.ini";
constexpr std::wstring_view kProgramFile = L"Zr_Start.exe";

bool IsDriveLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// "X:\..." or "\\server\share\...": no device or raw namespace, no
// characters a file name cannot hold, no stream after a second colon.
bool IsFullFilePath(std::wstring_view path) {
    if (path.empty() || path.size() > kMaxPathChars) return false;
    std::wstring_view rest;
    // A drive path needs its letter, colon and backslash; a share path may not continue with "?",
    // "." or a third backslash.
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && path[2] == L'\\') {
        rest = path.substr(3);
    } else if (path.starts_with(L"\\\\") && path.size() > 2 && path[2] != L'?' && path[2] != L'.' &&
               path[2] != L'\\') {
        rest = path.substr(2);
    } else {
        return false;
    }
    for (wchar_t c : rest) {
        // The drive's colon has already been skipped, so any colon left, which would name a
        // stream, refuses the path.
        if (c < L' ' || std::wstring_view(L"<>:\"|?*/").find(c) != std::wstring_view::npos)
            return false;
    }
    return true;
}

}  // namespace

std::wstring EncodeHandedPaths(const std::vector<std::wstring>& paths) {
    std::wstring block;
    for (const std::wstring& path : paths) {
        block += path;
        block += L'\0';
    }
    // An empty list gives an empty block, and DecodeHandedPaths refuses a zero-byte block.
    return block;
}

std::optional<std::vector<std::wstring>> DecodeHandedPaths(const void* data, size_t bytes) {
    if (!data || bytes == 0 || bytes > kMaxBlockBytes || bytes % sizeof(wchar_t) != 0)
        return std::nullopt;
    std::wstring block(bytes / sizeof(wchar_t), L'\0');
    // Copying the bytes gives owned, aligned characters whatever the alignment of data.
    std::memcpy(block.data(), data, bytes);
    // A final null means every search below finds one, including the last path's. An empty path,
    // as in "a\0\0", fails IsFullFilePath.
    if (block.back() != L'\0') return std::nullopt;

    std::vector<std::wstring> paths;
    std::wstring_view rest(block);
    while (!rest.empty()) {
        size_t end = rest.find(L'\0');
        std::wstring_view path = rest.substr(0, end);
        if (!IsFullFilePath(path)) return std::nullopt;
        paths.emplace_back(path);
        rest.remove_prefix(end + 1);
    }
    return paths;
}

std::wstring ProgramToStart(std::wstring_view path, std::wstring_view fileName,
                            std::wstring_view fileConfig) {
    std::wstring folder;
    std::wstring_view file = kProgramFile;
    if (!TrimBlanks(path).empty()) {
        folder = path;
        if (folder.back() != L'\\') folder += L'\\';
        // A blank FileName keeps Zr_Start.exe in the recorded folder.
        if (!TrimBlanks(fileName).empty()) file = fileName;
    } else if (fileConfig.size() > kStoreInFolder.size() &&
               EqualsNoCase(fileConfig.substr(fileConfig.size() - kStoreInFolder.size()),
                            kStoreInFolder) &&
               fileConfig[fileConfig.size() - kStoreInFolder.size() - 1] == L'\\') {
        // The backslash before "TextFile" is kept. Example: "D:\Wq\TextFile\Lists.ini" gives
        // "D:\Wq\" and so "D:\Wq\Zr_Start.exe", with FileName ignored.
        folder = fileConfig.substr(0, fileConfig.size() - kStoreInFolder.size());
    } else {
        return {};
    }
    return folder + std::wstring(file);
}

}  // namespace wq
