// Backup of the store into one archive, and its restore. Both go through a
// small file-system interface, so that the rules and the order of the writes
// are tested without Windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/dir_files.h"
#include "core/zip/zip_archive.h"

namespace wq {

// The file system as backup and restore see it. Paths are full paths with
// "\" between folders.
class BackupFiles {
  public:
    virtual ~BackupFiles() = default;
    // The names in a folder, as GetDirFiles takes them.
    virtual void Enumerate(const std::wstring& folder,
                           const std::function<void(const std::wstring& name)>& onEntry) = 0;
    virtual bool Exists(const std::wstring& path) = 0;
    virtual bool IsFolder(const std::wstring& path) = 0;
    // False, leaving `bytes` empty, for a file that cannot be read or is
    // larger than `limit`.
    virtual bool Read(const std::wstring& path, std::string& bytes, uint64_t limit) = 0;
    virtual std::optional<zip::DosTime> Modified(const std::wstring& path) = 0;
    // A new file with these bytes, flushed; an older file of the name is replaced.
    virtual bool Write(const std::wstring& path, std::string_view bytes) = 0;
    // `from` takes the place of `to` in one step, replacing it.
    virtual bool MoveOver(const std::wstring& from, const std::wstring& to) = 0;
    virtual bool Remove(const std::wstring& path) = 0;
    virtual bool MakeFolder(const std::wstring& path) = 0;
    virtual bool RemoveFolder(const std::wstring& path) = 0;
};

// The largest archive a restore reads; a store is far smaller.
inline constexpr uint64_t kMaxArchiveBytes = 256u << 20;

// Where a restore keeps the store it replaces, in the TextFile folder.
inline constexpr wchar_t kKeptStoreName[] = L"恢复前备份.wqibu";

struct BackupResult {
    enum class Kind { Written, NothingToBackUp, Failed } kind = Kind::Failed;
    std::wstring reason;  // why it failed
    size_t files = 0;     // files taken from the store
};

// Deletes Update.ini from `textFolder` (ending in "\"), then writes its INI
// files except Config.ini into the archive at `archivePath` under their bare
// names. An archive already there is updated: its entries stay unless the
// file on disk is newer, and files it lacks are added. The archive is
// replaced in one step, or left as it was on a failure.
BackupResult BackUpStore(BackupFiles& files, const std::wstring& textFolder,
                         const std::wstring& archivePath, const zip::NameDecoder& decodeName);

struct RestoreFile {
    std::wstring relative;  // below the TextFile folder, "\" between folders
    std::string bytes;
};

struct RestorePlan {
    std::vector<std::wstring> folders;  // to create, parents first
    std::vector<RestoreFile> files;
};

struct PlannedRestore {
    std::optional<RestorePlan> plan;
    std::wstring refusal;  // why there is no plan
};

// Checks the whole archive and every entry name; a refused archive yields
// no plan at all.
PlannedRestore PlanRestore(std::string_view archive, const zip::NameDecoder& decodeName);

struct RestoreResult {
    bool ok = false;
    std::wstring reason;     // why it failed; the store is as it was
    std::wstring keptStore;  // the archive of the store as it was before
};

// Reads and plans the archive, keeps the current store as an archive in
// `textFolder`, then writes every file beside its destination and, once all
// are written, puts them in place. Any failure leaves the store as it was.
RestoreResult RestoreStore(BackupFiles& files, const std::wstring& textFolder,
                           const std::wstring& archivePath, const zip::NameDecoder& decodeName);

// The text shown for a refused archive.
std::wstring ProblemText(const zip::ReadResult& read);

}  // namespace wq
