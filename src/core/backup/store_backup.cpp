/*
 * Backs up the store's INI files into one ZIP archive and restores a store from such an archive,
 * with all file work going through BackupFiles. Backup reads each store file into an entry and
 * merges the entries into the existing archive by case-insensitive name, keeping whichever copy is
 * newer. It then replaces the archive through a temporary file. Restore first plans the whole
 * archive, then saves the current store and every file it will overwrite into kKeptStoreName. Next
 * it writes all new files as temporaries and only then moves them into place. A failed move
 * restores the placed files from their saved originals.
 */
#include "core/backup/store_backup.h"

#include <algorithm>
#include <set>

#include "core/text/unicode.h"
#include "core/zip/entry_path.h"

namespace wq {
namespace {

constexpr wchar_t kTempSuffix[] = L".~wq.tmp";

// Returns the text after the last backslash or slash, or the whole path when it has neither. For
// example, "a\b/c.ini" gives "c.ini".
std::wstring BareName(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The store's files: the INI files directly in the folder, less the
// configuration file and the update note.
std::vector<std::wstring> StoreFiles(BackupFiles& files, const std::wstring& textFolder) {
    std::vector<std::wstring> paths = GetDirFiles(
        textFolder, L".ini",
        [&](const std::wstring& folder, const auto& onEntry) { files.Enumerate(folder, onEntry); });
    std::erase_if(paths, [](const std::wstring& path) {
        // The comparison is done on upper-cased names, so the two excluded files are left out
        // whatever their case.
        const std::wstring name = AsciiUpper(BareName(path));
        return name == L"CONFIG.INI" || name == L"UPDATE.INI";
    });
    return paths;
}

std::wstring CannotRead(const std::wstring& path) {
    return L"无法读取文件 " + path + L"。";
}

std::wstring CannotWrite(const std::wstring& path) {
    return L"无法写入文件 " + path + L"。";
}

// Written beside the target, then put in its place.
bool ReplaceFile(BackupFiles& files, const std::wstring& path, std::string_view bytes) {
    const std::wstring temp = path + kTempSuffix;
    // If either the write or the move fails, the temporary is removed and the target stays as it
    // was.
    if (files.Write(temp, bytes) && files.MoveOver(temp, path)) return true;
    files.Remove(temp);
    return false;
}

bool ReadEntry(BackupFiles& files, const std::wstring& path, std::wstring name, zip::Entry& entry) {
    entry.name = std::move(name);
    // A file whose time cannot be read still becomes an entry, with a default DosTime.
    entry.modified = files.Modified(path).value_or(zip::DosTime{});
    // A file larger than kMaxArchiveBytes fails the read just like an unreadable one.
    return files.Read(path, entry.data, kMaxArchiveBytes);
}

// An archive already at the path, when it reads as one.
std::vector<zip::Entry> ExistingEntries(BackupFiles& files, const std::wstring& archivePath,
                                        const zip::NameDecoder& decodeName) {
    std::string bytes;
    // A missing or unreadable archive gives no entries, so the backup then writes a fresh archive.
    if (!files.Exists(archivePath) || !files.Read(archivePath, bytes, kMaxArchiveBytes)) return {};
    return zip::Read(bytes, decodeName).entries;
}

// Entries of the old archive stay unless the file is newer; new files are added.
void Merge(std::vector<zip::Entry>& archive, std::vector<zip::Entry>& fresh) {
    for (zip::Entry& file : fresh) {
        // Names match case-insensitively. A disk file replaces the archived copy only when it is
        // strictly newer, so an equal time keeps the archived copy.
        auto same = std::find_if(archive.begin(), archive.end(), [&](const zip::Entry& entry) {
            return EqualsNoCase(entry.name, file.name);
        });
        if (same == archive.end())
            archive.push_back(std::move(file));
        else if (same->modified < file.modified)
            *same = std::move(file);
    }
}

std::wstring Named(std::wstring_view text, const std::wstring& entry) {
    return entry.empty() ? std::wstring(text) : std::wstring(text) + L": " + entry;
}

// Folders that hold the path, outermost first.
void AddParents(const std::wstring& relative, std::vector<std::wstring>& folders,
                std::set<std::wstring>& seen) {
    // Each backslash ends one parent folder. For example, "a\b\c.ini" adds "a" and then "a\b",
    // skipping any folder already seen under case folding.
    for (size_t cut = relative.find(L'\\'); cut != std::wstring::npos;
         cut = relative.find(L'\\', cut + 1)) {
        std::wstring folder = relative.substr(0, cut);
        if (seen.insert(FoldCaseCopy(folder)).second) folders.push_back(folder);
    }
}

std::wstring EntryNameOf(const std::wstring& relative) {
    std::wstring name = relative;
    // Entry names use forward slashes, so the relative path's backslashes are turned into slashes.
    std::replace(name.begin(), name.end(), L'\\', L'/');
    return name;
}

// What the restore will replace, as it is now: the store's files and every
// existing file the archive writes over. `originals` gets the old bytes of
// each planned file that exists.
bool KeepStore(BackupFiles& files, const std::wstring& textFolder, const RestorePlan& plan,
               std::vector<std::optional<std::string>>& originals, std::wstring& reason) {
    std::vector<zip::Entry> kept;
    std::set<std::wstring> taken;
    // originals stays aligned by index with plan.files, and PlaceFiles restores file j from
    // originals[j].
    originals.assign(plan.files.size(), std::nullopt);
    for (size_t i = 0; i < plan.files.size(); ++i) {
        const std::wstring path = textFolder + plan.files[i].relative;
        // A planned path that does not exist yet, or is a folder, has nothing to keep. Its slot
        // stays empty, so a rollback deletes the placed file instead of restoring it.
        if (!files.Exists(path) || files.IsFolder(path)) continue;
        zip::Entry entry;
        if (!ReadEntry(files, path, EntryNameOf(plan.files[i].relative), entry)) {
            reason = CannotRead(path);
            return false;
        }
        originals[i] = entry.data;
        // The recorded name lets the next loop skip a store file the plan already saved, so no
        // name appears twice in the kept archive.
        taken.insert(FoldCaseCopy(entry.name));
        kept.push_back(std::move(entry));
    }
    for (const std::wstring& path : StoreFiles(files, textFolder)) {
        // Store files sit directly in textFolder, so their bare name equals the entry name the
        // first loop would have used.
        if (!taken.insert(FoldCaseCopy(BareName(path))).second) continue;
        zip::Entry entry;
        if (!ReadEntry(files, path, BareName(path), entry)) {
            reason = CannotRead(path);
            return false;
        }
        kept.push_back(std::move(entry));
    }
    const std::wstring keptPath = textFolder + kKeptStoreName;
    // The kept archive also goes through a temporary file. A failure here stops the restore before
    // any store file is touched.
    if (!ReplaceFile(files, keptPath, zip::Write(kept))) {
        reason = CannotWrite(keptPath);
        return false;
    }
    return true;
}

void RemoveFolders(BackupFiles& files, std::vector<std::wstring>& created) {
    // Folders are removed newest first, so a child goes before the parent it was created in.
    for (auto it = created.rbegin(); it != created.rend(); ++it) files.RemoveFolder(*it);
    created.clear();
}

// Puts every planned file in place; on a failure puts back what was there.
bool PlaceFiles(BackupFiles& files, const std::wstring& textFolder, const RestorePlan& plan,
                const std::vector<std::optional<std::string>>& originals, std::wstring& reason) {
    std::vector<std::wstring> created;
    for (const std::wstring& folder : plan.folders) {
        const std::wstring path = textFolder + folder;
        // Folders that already exist are neither made nor removed later, so a rollback deletes
        // only folders this restore created.
        if (files.IsFolder(path)) continue;
        if (!files.MakeFolder(path)) {
            RemoveFolders(files, created);
            reason = CannotWrite(path);
            return false;
        }
        created.push_back(path);
    }
    std::vector<std::wstring> temps;
    // discard(from) removes the temporaries from index from onward, plus every created folder,
    // because temporaries before from have already been moved into place.
    auto discard = [&](size_t from) {
        for (size_t i = from; i < temps.size(); ++i) files.Remove(temps[i]);
        RemoveFolders(files, created);
    };
    for (const RestoreFile& file : plan.files) {
        const std::wstring path = textFolder + file.relative;
        temps.push_back(path + kTempSuffix);
        if (!files.Write(temps.back(), file.bytes)) {
            // A write fails before any move has happened, so removing the temporaries leaves the
            // store untouched.
            discard(0);
            reason = CannotWrite(path);
            return false;
        }
    }
    for (size_t i = 0; i < plan.files.size(); ++i) {
        const std::wstring path = textFolder + plan.files[i].relative;
        if (files.MoveOver(temps[i], path)) continue;
        // Files 0 to i-1 have already replaced their targets. Each gets its original bytes back,
        // or is deleted when it did not exist before.
        for (size_t j = 0; j < i; ++j) {
            const std::wstring placed = textFolder + plan.files[j].relative;
            if (originals[j])
                ReplaceFile(files, placed, *originals[j]);
            else
                files.Remove(placed);
        }
        // For example, with three files and a failure at the second move, file 0 is restored and
        // temporaries 1 and 2 are removed.
        discard(i);
        reason = CannotWrite(path);
        return false;
    }
    return true;
}

}  // namespace

std::wstring ProblemText(const zip::ReadResult& read) {
    switch (read.problem) {
        case zip::Problem::None:
            return {};
        case zip::Problem::NotAnArchive:
            return L"这不是备份文件(ZIP 压缩包)。";
        case zip::Problem::Damaged:
            return Named(L"备份文件已损坏", read.entryName);
        case zip::Problem::Unsupported:
            return Named(L"备份文件使用了不支持的压缩方式、加密或分卷", read.entryName);
        case zip::Problem::Checksum:
            return Named(L"备份文件已损坏, 校验和不符", read.entryName);
        case zip::Problem::Size:
            return Named(L"备份文件已损坏, 大小不符", read.entryName);
        case zip::Problem::BadName:
            return Named(L"备份文件中有无法识别的文件名", read.entryName);
        case zip::Problem::TooLarge:
            return Named(L"备份文件解压后过大", read.entryName);
    }
    // This is reached only by a problem value outside the listed cases.
    return {};
}

BackupResult BackUpStore(BackupFiles& files, const std::wstring& textFolder,
                         const std::wstring& archivePath, const zip::NameDecoder& decodeName) {
    BackupResult result;
    const std::wstring update = textFolder + L"Update.ini";
    // Update.ini is deleted before the listing, whether or not the backup later succeeds.
    if (files.Exists(update)) files.Remove(update);
    std::vector<zip::Entry> fresh;
    for (const std::wstring& path : StoreFiles(files, textFolder)) {
        zip::Entry entry;
        if (!ReadEntry(files, path, BareName(path), entry)) {
            result.reason = CannotRead(path);
            return result;
        }
        fresh.push_back(std::move(entry));
    }
    // files counts what was read from the store, not what the merged archive holds.
    result.files = fresh.size();
    // With no store files the existing archive is not touched.
    if (fresh.empty()) {
        result.kind = BackupResult::Kind::NothingToBackUp;
        return result;
    }
    std::vector<zip::Entry> archive = ExistingEntries(files, archivePath, decodeName);
    Merge(archive, fresh);
    if (!ReplaceFile(files, archivePath, zip::Write(archive))) {
        result.reason = CannotWrite(archivePath);
        return result;
    }
    result.kind = BackupResult::Kind::Written;
    return result;
}

PlannedRestore PlanRestore(std::string_view archive, const zip::NameDecoder& decodeName) {
    PlannedRestore planned;
    zip::ReadResult read = zip::Read(archive, decodeName);
    if (!read.Ok()) {
        planned.refusal = ProblemText(read);
        return planned;
    }
    RestorePlan plan;
    std::set<std::wstring> folders, files;
    // Entries are checked in archive order, and the first unsafe name or duplicate file refuses
    // the whole plan.
    for (zip::Entry& entry : read.entries) {
        std::optional<zip::EntryPath> path = zip::SafeEntryPath(entry.name);
        if (!path) {
            planned.refusal = Named(L"备份文件中有不安全的文件名", entry.name);
            return planned;
        }
        // Parents are added before the entry itself, so plan.folders stays parents-first even when
        // a file comes before its folder in the archive.
        AddParents(path->relative, plan.folders, folders);
        const std::wstring folded = FoldCaseCopy(path->relative);
        // Folder entries share the folded set with parent folders, so a folder already added as a
        // parent is not listed twice.
        if (path->folder) {
            if (folders.insert(folded).second) plan.folders.push_back(path->relative);
            continue;
        }
        // The set holds folded paths, so files whose names differ only in case collide here.
        if (!files.insert(folded).second) {
            planned.refusal = Named(L"备份文件中有重名的文件", entry.name);
            return planned;
        }
        plan.files.push_back({path->relative, std::move(entry.data)});
    }
    planned.plan = std::move(plan);
    return planned;
}

RestoreResult RestoreStore(BackupFiles& files, const std::wstring& textFolder,
                           const std::wstring& archivePath, const zip::NameDecoder& decodeName) {
    RestoreResult result;
    std::string bytes;
    if (!files.Read(archivePath, bytes, kMaxArchiveBytes)) {
        result.reason = CannotRead(archivePath);
        return result;
    }
    PlannedRestore planned = PlanRestore(bytes, decodeName);
    if (!planned.plan) {
        result.reason = planned.refusal;
        return result;
    }
    std::vector<std::optional<std::string>> originals;
    // KeepStore must run first: the originals it gathers are what a failed move restores, and the
    // kept archive exists before any store file changes.
    if (!KeepStore(files, textFolder, *planned.plan, originals, result.reason) ||
        !PlaceFiles(files, textFolder, *planned.plan, originals, result.reason))
        return result;
    result.ok = true;
    // keptStore is filled only on success.
    result.keptStore = textFolder + kKeptStoreName;
    return result;
}

}  // namespace wq
