/*
 * Tests the recycle bin page over a temporary store. It covers loading the bin section as checked
 * rows, restoring one row or all into a chosen list, the refusals made before any write, deleting
 * and clearing, and a bin of ten thousand items. A storage wrapper can make every file replacement
 * fail, to show what is left when the store write is refused. Write counts come from the platform
 * storage's generation stamps.
 */
#include "core/add_form/recycle_bin.h"

#include "page_message_printer.h"
#include "temp_folder.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

// The platform's storage, refusing to replace files while `refuse` is set.
class RefusingStorage final : public IniStorage {
  public:
    // While set, Replace fails; every other call goes on to the platform's storage.
    bool refuse = false;
    FileStamp Stamp(const std::wstring& path) override { return base_.Stamp(path); }
    ReadResult Read(const std::wstring& path, std::string& bytes, FileStamp& stamp) override {
        return base_.Read(path, bytes, stamp);
    }
    std::unique_ptr<StorageLock> Lock(const std::wstring& path) override {
        return base_.Lock(path);
    }
    bool Replace(const std::wstring& path, std::string_view bytes, FileStamp& stamp) override {
        // The && stops at a set refuse, so a refused write never reaches the file.
        return !refuse && base_.Replace(path, bytes, stamp);
    }
    bool MoveOver(const std::wstring& from, const std::wstring& to) override {
        return base_.MoveOver(from, to);
    }
    bool Remove(const std::wstring& path) override { return base_.Remove(path); }
    const AnsiCodec& Ansi() const override { return base_.Ansi(); }

  private:
    // Bound once to the platform's storage, which every operation passes through to.
    IniStorage& base_ = SystemIniStorage();
};

// Bars Work (lists Tools, Mail) and Home (list Tools); the bar Gone has lost
// its list file. The recycle bin holds One (with arguments and icon), Two and
// Three; Work's Mail has an older Two with arguments and icon of its own.
class RecycleBinTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The store is written as raw CRLF text; Gone's list file is never written, which is what
        // makes that bar lose its list.
        Put("Lists.ini",
            "[BarList]\r\nWork=Work_List.ini\r\nHome=Home_List.ini\r\nGone=Gone_List.ini\r\n"
            "[Work]\r\nTools=Tools\r\nMail=Mail\r\n[Home]\r\nTools=Tools\r\n"
            "[RestoreList]\r\nOne=C:\\1.exe\r\nA-One=-x\r\nI-One=C:\\1.ico\r\nTwo=C:\\2.exe\r\n"
            "Three=C:\\3.exe\r\nA-Three=-3\r\n");
        Put("TextFile\\Work_List.ini",
            "[Mail]\r\nTwo=C:\\old.exe\r\nA-Two=-old\r\nI-Two=C:\\old.ico\r\nKeep=C:\\k.exe\r\n");
        // An empty file still gives Home a list file, unlike Gone.
        Put("TextFile\\Home_List.ini", "");
        // The store reads and writes through the refusing storage, so setting refuse affects the
        // bin's writes.
        store_ = std::make_unique<TMyIni>(PathOf("Lists.ini"), storage_);
        bin_ = std::make_unique<RecycleBin>(*store_, Folder());
        bin_->Load();
    }
    // Ends in a slash, since list file paths are built on it.
    std::wstring Folder() const { return dir_.wstring() + L"/"; }
    std::wstring WorkFile() const { return PathOf("TextFile\\Work_List.ini"); }
    // The list the page shows: Tools, read from Work's list file.
    TPList Shown() const { return {L"Tools", WorkFile()}; }
    Names Keys(const std::string& file, const std::wstring& section) const {
        IniKeys keys = TMyIni(PathOf(file)).ReadSection(section);
        return Names(keys.begin(), keys.end());
    }
    std::wstring Value(const std::string& file, const std::wstring& section,
                       const std::wstring& key) const {
        return TMyIni(PathOf(file)).ReadString(section, key, L"<none>");
    }
    // The generation count of a path's stamp, used to count the writes an action made.
    static uint64_t Writes(const std::wstring& path) {
        return SystemIniStorage().Stamp(path).generation;
    }
    Names RowNames() const {
        Names names;
        for (const CheckedRow& row : bin_->Rows()) names.push_back(row.item.Name);
        return names;
    }

    RefusingStorage storage_;
    std::unique_ptr<TMyIni> store_;
    std::unique_ptr<RecycleBin> bin_;
};

TEST_F(RecycleBinTest, ShowsTheBinAsCheckedRows) {
    // Each bin name gives one row, its "A-" and "I-" keys becoming arguments and icon; Two has
    // neither.
    EXPECT_EQ(bin_->Rows(), (std::vector<CheckedRow>{{{L"One", L"C:\\1.exe", L"-x", L"C:\\1.ico"}},
                                                     {{L"Two", L"C:\\2.exe", L"", L""}},
                                                     {{L"Three", L"C:\\3.exe", L"-3", L""}}}));
}

// Whatever their marks, every item goes back, each whole: Two replaces the
// older Two without keeping its arguments or icon. One write of each file.
TEST_F(RecycleBinTest, RestoringAllPutsEveryItemBackWholeWithOneWriteOfEachFile) {
    // Files whose paths share a generation slot share its count of writes.
    const uint64_t each =
        GenerationSlot(PathOf("Lists.ini"), 256) == GenerationSlot(WorkFile(), 256) ? 2 : 1;
    // Unchecking row 0 does not keep One from being restored.
    bin_->SetChecked(0, false);
    const uint64_t storeWrites = Writes(PathOf("Lists.ini"));
    const uint64_t listWrites = Writes(WorkFile());

    // Restored into Work's Mail rather than the shown Tools, so no rows reach the view.
    RestoreOutcome outcome = bin_->RestoreAll({L"Work", L"Mail"}, Shown());
    EXPECT_EQ(outcome.message, (PageMessage{L"已经全部还原完毕.", MessageIcon::Information}));
    EXPECT_EQ(Keys("TextFile\\Work_List.ini", L"Mail"),
              (Names{L"Two", L"Keep", L"One", L"A-One", L"I-One", L"Three", L"A-Three"}));
    EXPECT_EQ(Value("TextFile\\Work_List.ini", L"Mail", L"Two"), L"C:\\2.exe");
    EXPECT_EQ(Keys("Lists.ini", L"RestoreList"), Names{});
    EXPECT_TRUE(bin_->Rows().empty());
    EXPECT_TRUE(outcome.shownRows.empty());
    EXPECT_FALSE(outcome.addedList);
    // One write per file, whatever the number of items restored.
    EXPECT_EQ(Writes(PathOf("Lists.ini")), storeWrites + each);
    EXPECT_EQ(Writes(WorkFile()), listWrites + each);

    outcome = bin_->RestoreAll({L"Work", L"Mail"}, Shown());
    // The bin is now empty, so a second restore-all gives the error message.
    EXPECT_EQ(outcome.message, (PageMessage{L"无可还原Lunquo.", MessageIcon::Error}));
}

TEST_F(RecycleBinTest, RestoringARowTakesOnlyThatItemOutOfTheBin) {
    // Row 2 is Three; only its two keys move, into Home's Tools.
    RestoreOutcome outcome = bin_->RestoreRow(2, {L"Home", L"Tools"}, Shown());
    EXPECT_EQ(outcome.message, (PageMessage{L"已经还原完毕.", MessageIcon::Information}));
    EXPECT_EQ(Keys("TextFile\\Home_List.ini", L"Tools"), (Names{L"Three", L"A-Three"}));
    EXPECT_EQ(Keys("Lists.ini", L"RestoreList"), (Names{L"One", L"A-One", L"I-One", L"Two"}));
    EXPECT_EQ(RowNames(), (Names{L"One", L"Two"}));
}

// A list of the shown list's name in another bar is another list.
TEST_F(RecycleBinTest, RestoredRowsReachTheViewOnlyWhenTheyWentIntoTheShownList) {
    struct Case {
        const char* label;
        RestoreTarget to;
        TPList shown;
        bool reachesView;
    } cases[] = {
        {"the shown list", {L"Work", L"Tools"}, Shown(), true},
        {"spelt otherwise",
         {L"Work", L"Tools"},
         {L"TOOLS", PathOf("TextFile\\WORK_list.ini")},
         true},
        {"its name in another bar", {L"Home", L"Tools"}, Shown(), false},
        {"another list of its bar", {L"Work", L"Mail"}, Shown(), false},
    };
    // Each case first puts One back into the bin and reloads, so row 0 is always One.
    for (const Case& c : cases) {
        store_->WriteString(L"RestoreList", L"One", L"C:\\1.exe");
        bin_->Load();
        // The shown list matches whatever the letter case of its name and file path, but only in
        // the bar it belongs to.
        RestoreOutcome outcome = bin_->RestoreRow(0, c.to, c.shown);
        EXPECT_EQ(outcome.shownRows.size(), c.reachesView ? 1u : 0u) << c.label;
    }
}

// Each refusal writes nothing, whichever restore was asked for.
TEST_F(RecycleBinTest, TheChecksRefuseInTheirOrder) {
    struct Case {
        RestoreTarget to;
        PageMessage message;
    } cases[] = {
        {{L"", L"Tools"}, {L"请选择一个大项.", MessageIcon::Error}},
        {{L"Nope", L"Tools"}, {L"本大项已不存在, 请选择其他列表在进行还原.", MessageIcon::Warning}},
        {{L"Work", L""}, {L"请选择列表.", MessageIcon::Error}},
        {{L"Gone", L"Tools"}, {L"此列表已不存在, 请重新选择列表进行还原.", MessageIcon::Warning}},
    };
    // The store's bytes before the checks, to show that no refusal writes.
    const std::string store = Get("Lists.ini");
    for (const Case& c : cases) {
        // Single and full restore give the same message for each target: an empty bar, a missing
        // bar, an empty list name, then a bar whose list file is gone.
        EXPECT_EQ(bin_->RestoreRow(0, c.to, Shown()).message, c.message);
        EXPECT_EQ(bin_->RestoreAll(c.to, Shown()).message, c.message);
        EXPECT_EQ(Get("Lists.ini"), store);
        EXPECT_EQ(bin_->Rows().size(), 3u);
    }
}

TEST_F(RecycleBinTest, WithoutARowTheChosenListStillBecomesAListOfItsBar) {
    // With no row, a new list name is still added to Work, with no message and the entry returned;
    // the bin is untouched.
    RestoreOutcome outcome = bin_->RestoreRow(std::nullopt, {L"Work", L"New"}, Shown());
    EXPECT_FALSE(outcome.message);
    EXPECT_EQ(Keys("Lists.ini", L"Work"), (Names{L"Tools", L"Mail", L"New"}));
    ASSERT_TRUE(outcome.addedList);
    EXPECT_EQ(outcome.addedList->bar, L"Work");
    EXPECT_EQ(outcome.addedList->entry, (BarEntry{L"New", L"Work_List.ini", L""}));
    EXPECT_EQ(bin_->Rows().size(), 3u);
    // The list exists by now, so nothing is added the second time.
    EXPECT_FALSE(bin_->RestoreRow(std::nullopt, {L"Work", L"New"}, Shown()).addedList);
}

// The store changed by hand while the page was open: the actions take the
// items it holds now.
TEST_F(RecycleBinTest, ActionsTakeTheItemsTheStoreHoldsNow) {
    store_->DeleteKey(L"RestoreList", L"Two");
    store_->WriteString(L"RestoreList", L"Four", L"C:\\4.exe");
    store_->WriteString(L"RestoreList", L"One", L"C:\\new.exe");

    // Row 1 was Two, no longer in the store: a warning, nothing written, and the page's rows
    // become One and Three.
    RestoreOutcome outcome = bin_->RestoreRow(1, {L"Home", L"Tools"}, Shown());
    EXPECT_EQ(outcome.message, (PageMessage{L"此Lunquo已不在回收站中.", MessageIcon::Warning}));
    EXPECT_EQ(Keys("TextFile\\Home_List.ini", L"Tools"), Names{});
    EXPECT_EQ(RowNames(), (Names{L"One", L"Three"}));

    bin_->RestoreRow(0, {L"Home", L"Tools"}, Shown());
    // One is restored with the value the store holds now, not the value loaded.
    EXPECT_EQ(Value("TextFile\\Home_List.ini", L"Tools", L"One"), L"C:\\new.exe");
    bin_->RestoreAll({L"Home", L"Tools"}, Shown());
    // Restore-all takes Four too, though no row showed it.
    EXPECT_EQ(Keys("TextFile\\Home_List.ini", L"Tools"),
              (Names{L"One", L"A-One", L"I-One", L"Three", L"A-Three", L"Four"}));
    EXPECT_EQ(Keys("Lists.ini", L"RestoreList"), Names{});
}

// The list file is written first: a refused store write leaves the items in
// both places, and the page goes on showing what the bin holds.
TEST_F(RecycleBinTest, ARefusedStoreWriteLeavesTheItemsInBothPlaces) {
    storage_.refuse = true;
    // Each refused replace throws IniWriteError out of the restore.
    EXPECT_THROW(bin_->RestoreAll({L"Home", L"Tools"}, Shown()), IniWriteError);
    // The list file was written before the store write failed, so the items sit in both files and
    // all three rows stay.
    EXPECT_EQ(Keys("TextFile\\Home_List.ini", L"Tools"),
              (Names{L"One", L"A-One", L"I-One", L"Two", L"Three", L"A-Three"}));
    EXPECT_EQ(Keys("Lists.ini", L"RestoreList").size(), 6u);
    EXPECT_EQ(bin_->Rows().size(), 3u);
    EXPECT_THROW(bin_->RestoreRow(0, {L"Home", L"Tools"}, Shown()), IniWriteError);
    EXPECT_EQ(bin_->Rows().size(), 3u);

    storage_.refuse = false;
    // With writes allowed again, restoring all rewrites the same six keys rather than adding six
    // more.
    bin_->RestoreAll({L"Home", L"Tools"}, Shown());
    EXPECT_EQ(Keys("TextFile\\Home_List.ini", L"Tools").size(), 6u);
    EXPECT_EQ(Keys("Lists.ini", L"RestoreList"), Names{});
}

TEST_F(RecycleBinTest, DeletingForGoodTakesTheItemWholeAndClearingEmptiesTheBin) {
    // With no row given, nothing is deleted.
    bin_->DeleteRow(std::nullopt);
    EXPECT_EQ(bin_->Rows().size(), 3u);
    // Deleting One takes its "A-" and "I-" keys with it.
    bin_->DeleteRow(0);
    EXPECT_EQ(Keys("Lists.ini", L"RestoreList"), (Names{L"Two", L"Three", L"A-Three"}));
    EXPECT_EQ(RowNames(), (Names{L"Two", L"Three"}));

    bin_->Clear();
    // Clear removes the whole section, not just its keys.
    EXPECT_FALSE(TMyIni(PathOf("Lists.ini")).SectionExists(L"RestoreList"));
    EXPECT_TRUE(bin_->Rows().empty());
    const uint64_t writes = Writes(PathOf("Lists.ini"));
    bin_->Clear();  // an empty page: nothing to do
    EXPECT_EQ(Writes(PathOf("Lists.ini")), writes);
}

TEST_F(RecycleBinTest, TenThousandItemsLoadAndGoBackWhole) {
    // Each of the ten thousand items has an "A-" key, and the store is written in one piece.
    std::string bin =
        "[BarList]\r\nHome=Home_List.ini\r\n[Home]\r\nTools=Tools\r\n[RestoreList]\r\n";
    for (int i = 0; i < 10000; ++i) {
        std::string n = std::to_string(i);
        bin += "Item" + n + "=C:\\" + n + ".exe\r\nA-Item" + n + "=-" + n + "\r\n";
    }
    Put("Lists.ini", bin);
    bin_->Load();
    // ASSERT stops the test if loading fell short, before back() is used.
    ASSERT_EQ(bin_->Rows().size(), 10000u);
    EXPECT_EQ(bin_->Rows().back().item, (ItemRow{L"Item9999", L"C:\\9999.exe", L"-9999", L""}));

    bin_->RestoreAll({L"Home", L"Tools"}, Shown());
    // Two keys per item: 20000 keys in the list.
    EXPECT_EQ(Keys("TextFile\\Home_List.ini", L"Tools").size(), 20000u);
    EXPECT_EQ(Keys("Lists.ini", L"RestoreList"), Names{});
    EXPECT_TRUE(bin_->Rows().empty());
}

}  // namespace
}  // namespace wq
