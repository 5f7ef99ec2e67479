// Whole files read, written and deleted, with the reason when the file system refuses.
#pragma once

#include <string>
#include <string_view>

#include "core/store/file_failure.h"

namespace wq {

// Other programs may go on writing, renaming or deleting the file meanwhile.
FileFailure ReadWholeFile(const std::wstring& path, std::string& bytes);
FileFailure RemoveFile(const std::wstring& path);
// Creates the file, or empties an existing one, and writes the bytes. A
// failure part-way may leave the file partly written.
FileFailure WriteWholeFile(const std::wstring& path, std::string_view bytes);

}  // namespace wq
