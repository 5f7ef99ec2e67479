// The file system of the store's backup and restore on Windows. Moves and
// removals go through the INI storage: INI objects see the new files at
// once, and writers in other processes wait while a file is replaced.
#pragma once

#include "core/backup/store_backup.h"

namespace wq {

class WinBackupFiles final : public BackupFiles {
  public:
    void Enumerate(const std::wstring& folder,
                   const std::function<void(const std::wstring& name)>& onEntry) override;
    bool Exists(const std::wstring& path) override;
    bool IsFolder(const std::wstring& path) override;
    bool Read(const std::wstring& path, std::string& bytes, uint64_t limit) override;
    std::optional<zip::DosTime> Modified(const std::wstring& path) override;
    bool Write(const std::wstring& path, std::string_view bytes) override;
    bool MoveOver(const std::wstring& from, const std::wstring& to) override;
    bool Remove(const std::wstring& path) override;
    bool MakeFolder(const std::wstring& path) override;
    bool RemoveFolder(const std::wstring& path) override;
};

// Names that archives of Chinese tools store without the UTF-8 flag are in
// code page 936, whatever the system's own code page.
std::wstring DecodeArchiveName(std::string_view bytes);

}  // namespace wq
