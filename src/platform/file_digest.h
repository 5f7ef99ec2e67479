// The SHA-256 of a file's bytes, from the system's cryptography provider.
#pragma once

#include <optional>
#include <string>

namespace wq {

// Lower-case hexadecimal; empty when the file cannot be read.
std::optional<std::wstring> FileSha256Hex(const std::wstring& path);

}  // namespace wq
