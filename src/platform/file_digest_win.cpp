/*
 * Computes a file's SHA-256 with the CNG hashing functions. The file, the algorithm provider and
 * the hash object are each held by a unique_ptr whose deleter closes it. HashFile feeds the file
 * in 64 KiB reads, and Hex turns the 32-byte digest into text. A failed open, read or hash step
 * gives no value, and the owners still close whatever was opened.
 */
#include "platform/file_digest.h"

#include <windows.h>

#include <bcrypt.h>

#include <memory>
#include <vector>

namespace wq {
namespace {

constexpr DWORD kSha256Bytes = 32;
constexpr DWORD kBlock = 64 * 1024;

struct HandleCloser {
    void operator()(HANDLE file) const { CloseHandle(file); }
};
using UniqueFile = std::unique_ptr<void, HandleCloser>;

struct AlgorithmCloser {
    void operator()(BCRYPT_ALG_HANDLE algorithm) const {
        BCryptCloseAlgorithmProvider(algorithm, 0);
    }
};
using UniqueAlgorithm = std::unique_ptr<void, AlgorithmCloser>;

struct HashCloser {
    void operator()(BCRYPT_HASH_HANDLE hash) const { BCryptDestroyHash(hash); }
};
using UniqueHash = std::unique_ptr<void, HashCloser>;

std::wstring Hex(const unsigned char* bytes, size_t count) {
    constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring text;
    for (size_t i = 0; i < count; ++i) {
        // High nibble first: byte 0xA5 gives "a5", so 32 bytes give 64 characters.
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0xF]);
    }
    return text;
}

// Every byte of the file into `hash`; false when a read fails.
bool HashFile(HANDLE file, BCRYPT_HASH_HANDLE hash) {
    std::vector<unsigned char> block(kBlock);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, block.data(), kBlock, &read, nullptr)) return false;
        // A successful read of zero bytes marks the end of the file.
        if (read == 0) return true;
        // Only the bytes actually read are hashed, so a short last block adds no padding.
        if (!BCRYPT_SUCCESS(BCryptHashData(hash, block.data(), read, 0))) return false;
    }
}

}  // namespace

std::optional<std::wstring> FileSha256Hex(const std::wstring& path) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null, so the owner must drop
        // it before HandleCloser would pass it to CloseHandle.
        file.release();
        return std::nullopt;
    }
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(
            BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
        return std::nullopt;
    // Ownership is taken only after a successful open, so a failed open leaves nothing to close.
    UniqueAlgorithm algorithmOwner(algorithm);
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (!BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0)))
        return std::nullopt;
    UniqueHash hashOwner(hash);
    unsigned char digest[kSha256Bytes];
    if (!HashFile(file.get(), hash) ||
        !BCRYPT_SUCCESS(BCryptFinishHash(hash, digest, kSha256Bytes, 0)))
        return std::nullopt;
    return Hex(digest, kSha256Bytes);
}

}  // namespace wq
