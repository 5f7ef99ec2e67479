// Why the file system refused to read or delete a file.
#pragma once

namespace wq {

enum class FileFailure {
    None,
    Missing,  // no such file, or no such folder
    InUse,    // another program holds it without sharing
    Denied,   // no permission, or read-only
    Other,
};

}  // namespace wq
