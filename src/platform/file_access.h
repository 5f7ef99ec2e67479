// Whole files read and deleted, with the reason when the file system refuses.
#pragma once

#include <string>

#include "core/store/file_failure.h"

namespace wq {

// Other programs may go on writing, renaming or deleting the file meanwhile.
FileFailure ReadWholeFile(const std::wstring& path, std::string& bytes);
FileFailure RemoveFile(const std::wstring& path);

}  // namespace wq
