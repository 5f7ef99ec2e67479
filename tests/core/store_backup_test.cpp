/*
 * Tests BackUpStore and RestoreStore on a real temporary folder through StdBackupFiles, with
 * Latin1 passed where the archive code takes a decoder. The cases cover which store files enter an
 * archive, a byte-exact round trip of a large UTF-16 store, and the kept copy that undoes a
 * restore. They also cover updating an archive by modification time, and refusing unsafe or
 * damaged archives while leaving the folder unchanged. FailingFiles breaks each write and move of
 * a restore in turn, and archives made by other tools are restored when python3 is present.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/backup/store_backup.h"
#include "core/text/encoding.h"
#include "core/text/unicode.h"
#include "std_backup_files.h"
#include "other_tools_archives.h"
#include "temp_folder.h"

namespace wq {
namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;  // relative path -> bytes ("/" for folders)
using EntryMap = std::map<std::wstring, std::string>;

std::wstring Latin1(std::string_view bytes) {
    return Latin1Codec().Decode(bytes);
}

// Prefixes the UTF-16LE byte order mark to the encoded text.
std::string Utf16Ini(std::wstring_view text) {
    return "\xFF\xFE" + WideToUtf16Le(text);
}

// Fails the n-th call of Write or MoveOver, counting from 1.
class FailingFiles final : public StdBackupFiles {
  public:
    // Calls are counted from 1, so 0 never fails.
    int failWrite = 0, failMove = 0;
    bool Write(const std::wstring& path, std::string_view bytes) override {
        // The counter is bumped before the comparison on every call, so later calls keep counting.
        // When it matches, false is returned without writing.
        return ++writes_ != failWrite && StdBackupFiles::Write(path, bytes);
    }
    bool MoveOver(const std::wstring& from, const std::wstring& to) override {
        return ++moves_ != failMove && StdBackupFiles::MoveOver(from, to);
    }

  private:
    int writes_ = 0, moves_ = 0;
};

class StoreBackupTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        fs::create_directories(dir_ / "TextFile");
    }
    // The trailing backslash is turned into '/' by StdBackupFiles::Native.
    std::wstring TextFolder() const { return Utf8ToWide((dir_ / "TextFile").string()) + L"\\"; }
    std::wstring Archive(const std::string& name = "backup.wqibu") const {
        return Utf8ToWide((dir_ / name).string());
    }
    void PutText(const std::string& relative, const std::string& bytes) const {
        fs::create_directories((dir_ / "TextFile" / relative).parent_path());
        Put("TextFile/" + relative, bytes);
    }
    std::string GetText(const std::string& relative) const { return Get("TextFile/" + relative); }

    // Every file and folder below the test's folder.
    Tree Snapshot() const {
        Tree tree;
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            std::string relative = fs::relative(entry.path(), dir_).string();
            // Folders are stored as "/", so a folder and a file can be told apart when snapshots
            // are compared.
            tree[relative] = entry.is_directory() ? "/" : Get(relative);
        }
        return tree;
    }
    EntryMap Entries(const std::wstring& archive) {
        std::string bytes;
        // A failed read or parse is recorded by EXPECT, and whatever entries were read are still
        // returned.
        EXPECT_TRUE(files_.Read(archive, bytes, kMaxArchiveBytes));
        zip::ReadResult read = zip::Read(bytes, Latin1);
        EXPECT_TRUE(read.Ok());
        EntryMap entries;
        for (zip::Entry& entry : read.entries) entries[entry.name] = entry.data;
        return entries;
    }
    BackupResult BackUp(const std::wstring& archive) {
        return BackUpStore(files_, TextFolder(), archive, Latin1);
    }
    // A test can pass FailingFiles here in place of the fixture's files.
    RestoreResult Restore(const std::wstring& archive, BackupFiles* files = nullptr) {
        return RestoreStore(files ? *files : files_, TextFolder(), archive, Latin1);
    }
    void SetTime(const std::string& relative, fs::file_time_type time) const {
        fs::last_write_time(dir_ / "TextFile" / relative, time);
    }

    StdBackupFiles files_;
};

TEST_F(StoreBackupTest, BackupHoldsTheIniFilesButNeitherConfigurationNorUpdateNote) {
    PutText("Lists.ini", "lists");
    PutText("工作_List.ini", "work");
    PutText("Other.INI", "other");
    PutText("Config.ini", "config");
    PutText("CONFIG.INI", "config too");
    PutText("Update.ini", "update");
    PutText("notes.txt", "notes");
    PutText("sub/deep.ini", "deep");

    BackupResult result = BackUp(Archive());
    EXPECT_EQ(result.kind, BackupResult::Kind::Written);
    // Only the three top-level .ini files count. Config.ini in either case, Update.ini, notes.txt
    // and the file in sub are left out.
    EXPECT_EQ(result.files, 3u);
    EXPECT_EQ(
        Entries(Archive()),
        (EntryMap{{L"Lists.ini", "lists"}, {L"工作_List.ini", "work"}, {L"Other.INI", "other"}}));
    // Update.ini is gone after the backup, while Config.ini is untouched.
    EXPECT_FALSE(fs::exists(dir_ / "TextFile/Update.ini"));
    EXPECT_EQ(GetText("Config.ini"), "config");
}

// An empty folder, and a folder holding only files that are left out, both give NothingToBackUp
// and create no archive.
TEST_F(StoreBackupTest, WithoutStoreFilesNoArchiveIsWritten) {
    EXPECT_EQ(BackUp(Archive()).kind, BackupResult::Kind::NothingToBackUp);
    PutText("Config.ini", "config");
    PutText("Update.ini", "update");
    PutText("notes.txt", "notes");
    EXPECT_EQ(BackUp(Archive()).kind, BackupResult::Kind::NothingToBackUp);
    EXPECT_FALSE(fs::exists(dir_ / "backup.wqibu"));
}

// Bars with Chinese names, 10,000 items in all, as the program writes them.
TEST_F(StoreBackupTest, StoreWithTenThousandItemsComesBackByteForByte) {
    const std::wstring bars[] = {L"工作", L"娱乐", L"系统"};
    std::wstring index = L"[BarList]\r\n";
    for (const std::wstring& bar : bars) index += bar + L"=" + bar + L"_List.ini\r\n";
    for (const std::wstring& bar : bars) index += L"[" + bar + L"]\r\n常用=常用\r\n备用=备用\r\n";
    PutText("Lists.ini", Utf16Ini(index));
    Tree before;
    int item = 0;
    for (const std::wstring& bar : bars) {
        std::wstring list;
        for (const wchar_t* section : {L"常用", L"备用"}) {
            list += L"[" + std::wstring(section) + L"]\r\n";
            // Each section takes up to 10000 / 6 + 1 = 1667 items, and the cap of 10000 stops the
            // sixth section at 1665.
            for (int i = 0; i < 10000 / 6 + 1 && item < 10000; ++i, ++item)
                list += L"程序" + std::to_wstring(item) + L"=C:\\软件\\" + std::to_wstring(item) +
                        L".exe\r\nA-程序" + std::to_wstring(item) + L"=-参数\r\n";
        }
        PutText(WideToUtf8(bar) + "_List.ini", Utf16Ini(list));
    }
    ASSERT_EQ(item, 10000);
    // Taken before the archive exists, so the archive is added separately to the expected tree
    // below.
    const Tree store = Snapshot();
    ASSERT_EQ(BackUp(Archive()).kind, BackupResult::Kind::Written);

    // The store changes after the backup: a list file goes, one is new, the index differs.
    fs::remove(dir_ / "TextFile/娱乐_List.ini");
    PutText("Lists.ini", Utf16Ini(L"[BarList]\r\n新=新_List.ini\r\n"));
    PutText("新_List.ini", "new");
    const Tree changed = Snapshot();

    RestoreResult restored = Restore(Archive());
    ASSERT_TRUE(restored.ok) << WideToUtf8(restored.reason);
    Tree after = Snapshot();
    // A restore leaves exactly one kept copy of the prior store inside the store folder.
    EXPECT_EQ(after.erase("TextFile/恢复前备份.wqibu"), 1u);
    Tree expected = store;
    expected["backup.wqibu"] = Get("backup.wqibu");
    expected["TextFile/新_List.ini"] = "new";  // a restore adds and overwrites, it deletes nothing
    EXPECT_EQ(after, expected);
    EXPECT_EQ(restored.keptStore, TextFolder() + L"恢复前备份.wqibu");

    // The kept store undoes the restore.
    fs::rename(dir_ / "TextFile/恢复前备份.wqibu", dir_ / "undo.wqibu");
    // Restoring the kept copy gives back the changed store. The deleted list file, put back by the
    // first restore, stays, because a restore never deletes.
    ASSERT_TRUE(Restore(Archive("undo.wqibu")).ok);
    Tree undone = Snapshot();
    undone.erase("TextFile/恢复前备份.wqibu");
    undone.erase("undo.wqibu");
    Tree changedPlusRestored = changed;
    changedPlusRestored["TextFile/娱乐_List.ini"] = store.at("TextFile/娱乐_List.ini");
    EXPECT_EQ(undone, changedPlusRestored);
}

TEST_F(StoreBackupTest, BackingUpIntoAnArchiveUpdatesIt) {
    // Three hours in the past, so that each time set below, even one an hour later, is still in
    // the past.
    const auto t0 = fs::file_time_type::clock::now() - std::chrono::hours(3);
    PutText("A.ini", "a1");
    PutText("B.ini", "b1");
    PutText("C.ini", "c1");
    for (const char* name : {"A.ini", "B.ini", "C.ini"}) SetTime(name, t0);
    ASSERT_EQ(BackUp(Archive()).kind, BackupResult::Kind::Written);

    fs::remove(dir_ / "TextFile/B.ini");  // its entry stays
    PutText("A.ini", "a2");               // newer: replaced
    SetTime("A.ini", t0 + std::chrono::hours(1));
    PutText("C.ini", "c2");  // older than its entry: the entry stays
    SetTime("C.ini", t0 - std::chrono::hours(1));
    PutText("D.ini", "d");  // new: added
    ASSERT_EQ(BackUp(Archive()).kind, BackupResult::Kind::Written);

    EXPECT_EQ(Entries(Archive()),
              (EntryMap{{L"A.ini", "a2"}, {L"B.ini", "b1"}, {L"C.ini", "c1"}, {L"D.ini", "d"}}));
    // The temporary file written beside the archive does not remain.
    EXPECT_FALSE(fs::exists(dir_ / "backup.wqibu.~wq.tmp"));
}

// An existing file that is not an archive is overwritten rather than causing a failure.
TEST_F(StoreBackupTest, AFileThatIsNoArchiveIsReplacedByTheBackup) {
    Put("backup.wqibu", "not an archive");
    PutText("Lists.ini", "lists");
    ASSERT_EQ(BackUp(Archive()).kind, BackupResult::Kind::Written);
    EXPECT_EQ(Entries(Archive()), (EntryMap{{L"Lists.ini", "lists"}}));
}

class RefusedArchiveTest : public StoreBackupTest {
  protected:
    void SetUp() override {
        StoreBackupTest::SetUp();
        PutText("Lists.ini", "lists");
        PutText("工作_List.ini", "work");
    }
    // The bad archive is written inside the test folder before the first snapshot, so both
    // snapshots contain it. Only a change to the store can make them differ.
    void ExpectRefusedAndNothingChanged(const std::string& archive, const std::string& label) {
        Put("bad.wqibu", archive);
        const Tree before = Snapshot();
        RestoreResult result = Restore(Archive("bad.wqibu"));
        EXPECT_FALSE(result.ok) << label;
        EXPECT_FALSE(result.reason.empty()) << label;
        EXPECT_EQ(Snapshot(), before) << label;
    }
};

TEST_F(RefusedArchiveTest, EntriesOutsideTheStoreFolderChangeNothing) {
    const std::wstring outside = Utf8ToWide((dir_ / "outside.ini").string());
    // The names cover absolute, rooted and drive paths, climbs above the folder with either
    // separator, a network path, device names bare, with an extension or in a subfolder, a colon,
    // a trailing dot or space, and a control character.
    const std::wstring bad[] = {
        outside,     L"\\x.ini",         L"C:\\x.ini",    L"C:x.ini",
        L"../x.ini", L"sub/../../x.ini", L"..\\x.ini",    L"\\\\srv\\s\\x.ini",
        L"CON",      L"nul.ini",         L"sub/LPT1.txt", L"Lists.ini:evil",
        L"x.ini.",   L"x.ini ",          L"x\x01.ini",
    };
    for (const std::wstring& name : bad) {
        // A sound entry first: nothing of it may be written either.
        std::string archive = zip::Write({{L"Lists.ini", "restored", {}}, {name, "evil", {}}});
        ExpectRefusedAndNothingChanged(archive, WideToUtf8(name));
    }
}

TEST_F(RefusedArchiveTest, TruncatedAndDamagedArchivesChangeNothing) {
    const std::string archive = zip::Write(
        {{L"Lists.ini", "restored " + std::string(2000, 'r'), {}}, {L"new.ini", "new", {}}});
    ExpectRefusedAndNothingChanged(archive.substr(0, archive.size() / 2), "truncated");
    ExpectRefusedAndNothingChanged(archive.substr(0, archive.size() - 1), "one byte short");
    std::string damaged = archive;
    damaged[archive.find("new.ini") + 7] ^= 0x20;  // "new" -> "New"
    ExpectRefusedAndNothingChanged(damaged, "checksum");
    // Names that differ only in case count as the same name.
    ExpectRefusedAndNothingChanged(zip::Write({{L"a.ini", "1", {}}, {L"A.INI", "2", {}}}),
                                   "same name twice");
    ExpectRefusedAndNothingChanged("just text", "not an archive");
}

// A failure at any write or move of a restore leaves the store as it was:
// no file changed, no temporary file and no new folder left behind.
TEST_F(RefusedArchiveTest, AFailureAtAnyStepLeavesTheStoreAsItWas) {
    // The archive has a folder entry, a file in a new nested folder and a new file, besides two
    // files that overwrite.
    Put("good.wqibu", zip::Write({{L"Lists.ini", "restored", {}},
                                  {L"工作_List.ini", "restored work", {}},
                                  {L"新目录/", "", {}},
                                  {L"Run_Record/深/a.txt", "record", {}},
                                  {L"新.ini", "new", {}}}));
    const Tree before = Snapshot();
    int failures = 0;
    // For each step from 1 to 7, either the write or the move of that number fails. A step beyond
    // the restore's last call lets the restore succeed.
    for (int step = 1; step <= 7; ++step) {
        for (bool move : {false, true}) {
            FailingFiles files;
            (move ? files.failMove : files.failWrite) = step;
            RestoreResult result = Restore(Archive("good.wqibu"), &files);
            if (result.ok) {
                // Past the last step: put the store back for the next.
                for (const auto& entry : fs::directory_iterator(dir_ / "TextFile"))
                    fs::remove_all(entry);
                for (const auto& [path, bytes] : before)
                    if (bytes == "/")
                        fs::create_directories(dir_ / path);
                    else
                        Put(path, bytes);
                continue;
            }
            ++failures;
            Tree after = Snapshot();
            // A kept copy may remain after a failure, but everything else must match the store
            // before the restore.
            after.erase("TextFile/恢复前备份.wqibu");
            EXPECT_EQ(after, before) << (move ? "move " : "write ") << step;
        }
    }
    // The kept store and four files, each written then moved: ten ways to fail.
    EXPECT_EQ(failures, 10);
}

TEST_F(StoreBackupTest, ArchivesOfOtherToolsRestoreWithTheirFolders) {
    // Skipped without python3. The archives are made beside a "tree" folder holding the files they
    // were built from.
    if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const std::vector<std::string> archives = MakeOtherToolsArchives(dir_);
    ASSERT_FALSE(archives.empty());
    for (const std::string& name : archives) {
        // Each archive is restored into an emptied store, and every file and folder under the tree
        // must come back with the same bytes.
        fs::remove_all(dir_ / "TextFile");
        fs::create_directories(dir_ / "TextFile");
        RestoreResult result = Restore(Archive(name));
        ASSERT_TRUE(result.ok) << name << " " << WideToUtf8(result.reason);
        for (const auto& entry : fs::recursive_directory_iterator(dir_ / "tree")) {
            const fs::path relative = fs::relative(entry.path(), dir_ / "tree");
            const fs::path restored = dir_ / "TextFile" / relative;
            if (entry.is_directory())
                EXPECT_TRUE(fs::is_directory(restored)) << name << " " << relative;
            else
                EXPECT_EQ(Get("TextFile/" + relative.string()), Get("tree/" + relative.string()))
                    << name << " " << relative;
        }
    }
}

}  // namespace
}  // namespace wq
