// How TMyIni reaches the file system: cheap change checks, whole-file reads and
// atomic replacement, with writers serialised across processes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/text/encoding.h"

namespace wq {

// What tells one version of a file from the next without reading it. File times
// are coarse, so every writer also bumps a generation that all processes share.
struct FileStamp {
    uint64_t generation = 0;
    bool exists = false;
    uint64_t size = 0;
    int64_t modified = 0;
    bool operator==(const FileStamp&) const = default;
};

enum class ReadResult { Ok, Missing, Failed };

class StorageLock {
  public:
    virtual ~StorageLock() = default;
};

class IniStorage {
  public:
    virtual ~IniStorage() = default;
    virtual FileStamp Stamp(const std::wstring& path) = 0;
    virtual ReadResult Read(const std::wstring& path, std::string& bytes, FileStamp& stamp) = 0;
    // Held for one read-modify-write of the file; other processes wait for it.
    virtual std::unique_ptr<StorageLock> Lock(const std::wstring& path) = 0;
    // Readers see the old or the new content, never a mix, whenever the process dies.
    // Moves the file's generation on.
    virtual bool Replace(const std::wstring& path, std::string_view bytes, FileStamp& stamp) = 0;
    // A whole file put in the place of `to` in one step, replacing it; the
    // generations of both paths move on. Call with the lock of `to`.
    virtual bool MoveOver(const std::wstring& from, const std::wstring& to) = 0;
    // The whole file removed; its generation moves on.
    virtual bool Remove(const std::wstring& path) = 0;
    virtual const AnsiCodec& Ansi() const = 0;
};

// Slot of a path in a shared table of generations (its folded path hashed).
size_t GenerationSlot(std::wstring_view path, size_t slotCount);

// The storage of the running platform.
IniStorage& SystemIniStorage();

}  // namespace wq
