/*
 * Tests BatchMove, which is built over the bar store and the folder of list files and loaded with
 * the rows of the shown list. It then moves the checked rows into another bar's list of a given
 * name. Move returns whether it was done, a message and the moved names. The tests read the ini
 * files back and compare each file's write counter from SystemIniStorage, so they can see how
 * often a file was written. A refused move must leave every file as it was.
 */
#include "core/add_form/batch_move.h"

#include "core/views/list_items.h"
#include "page_message_printer.h"
#include "temp_folder.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

// Bars Work (lists Tools, Mail) and Home (list Tools); the shown list is
// Work's Tools with One (arguments and icon), Two and Three (arguments).
class BatchMoveTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Put("Lists.ini",
            "[BarList]\r\nWork=Work_List.ini\r\nHome=Home_List.ini\r\n"
            "[Work]\r\nTools=Tools\r\nMail=Mail\r\n[Home]\r\nTools=Tools\r\n");
        Put("TextFile\\Work_List.ini",
            "[Tools]\r\nOne=C:\\1.exe\r\nA-One=-x\r\nI-One=C:\\gone.ico\r\nTwo=C:\\2.exe\r\n"
            "Three=C:\\3.exe\r\nA-Three=-3\r\n[Mail]\r\nOld=C:\\o.exe\r\n");
        // The store and BatchMove are made only after Put has written both files; BatchMove is
        // given the temp folder with a trailing slash.
        store_ = std::make_unique<TMyIni>(PathOf("Lists.ini"));
        move_ = std::make_unique<BatchMove>(*store_, dir_.wstring() + L"/");
        TMyIni list(WorkFile());
        move_->Load(LoadListItems(list, L"Tools"));
    }
    std::wstring WorkFile() const { return PathOf("TextFile\\Work_List.ini"); }
    std::wstring HomeFile() const { return PathOf("TextFile\\Home_List.ini"); }
    TPList Current() const { return {L"Tools", WorkFile()}; }
    Names Keys(const std::wstring& file, const std::wstring& section) const {
        IniKeys keys = TMyIni(file).ReadSection(section);
        return Names(keys.begin(), keys.end());
    }
    // Reads the generation count kept for the path; the tests expect each write to the file to
    // raise it by one.
    static uint64_t Writes(const std::wstring& path) {
        return SystemIniStorage().Stamp(path).generation;
    }

    std::unique_ptr<TMyIni> store_;
    std::unique_ptr<BatchMove> move_;
};

// A list of the current list's name in another bar takes the checked rows,
// in order, with their arguments and icon files; the unchecked row stays.
TEST_F(BatchMoveTest, MovesTheCheckedRowsAndLeavesTheOthers) {
    // Files whose paths share a generation slot share its count of writes.
    const uint64_t each =
        GenerationSlot(WorkFile(), 256) == GenerationSlot(HomeFile(), 256) ? 2 : 1;
    const uint64_t sourceWrites = Writes(WorkFile());
    const uint64_t targetWrites = Writes(HomeFile());
    // Unchecks row 1, Two, so that it is the one row expected to stay in Work's Tools.
    move_->SetChecked(1, false);

    MoveOutcome outcome = move_->Move(Current(), L"Home", L"Tools");
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.message, (PageMessage{L"全部转移完毕.", MessageIcon::Information}));
    EXPECT_EQ(outcome.moved, (Names{L"One", L"Three"}));
    // Each moved row brings its A- and I- keys right after its name, and One stays before Three as
    // in the source.
    EXPECT_EQ(Keys(HomeFile(), L"Tools"),
              (Names{L"One", L"A-One", L"I-One", L"Three", L"A-Three"}));
    EXPECT_EQ(Keys(WorkFile(), L"Tools"), Names{L"Two"});
    EXPECT_EQ(Keys(WorkFile(), L"Mail"), Names{L"Old"});
    // The source and the target are each written once. The Home file did not exist before the
    // move.
    EXPECT_EQ(Writes(WorkFile()), sourceWrites + each);
    EXPECT_EQ(Writes(HomeFile()), targetWrites + each);
    // Moved rows also leave BatchMove's own rows, so only Two remains.
    ASSERT_EQ(move_->Rows().size(), 1u);
    EXPECT_EQ(move_->Rows()[0].item.Name, L"Two");
}

TEST_F(BatchMoveTest, AListOfTheSameFileIsWrittenOnce) {
    const uint64_t writes = Writes(WorkFile());
    // Work's Mail list lives in the same Work_List.ini, so taking the rows out and adding them
    // takes a single write, as the counter rising by one shows.
    EXPECT_TRUE(move_->Move(Current(), L"Work", L"Mail").done);
    EXPECT_EQ(Keys(WorkFile(), L"Tools"), Names{});
    EXPECT_EQ(Keys(WorkFile(), L"Mail"),
              (Names{L"Old", L"One", L"A-One", L"I-One", L"Two", L"Three", L"A-Three"}));
    EXPECT_EQ(Writes(WorkFile()), writes + 1);
}

TEST_F(BatchMoveTest, RefusalsWriteNothing) {
    const std::string before = Get("TextFile\\Work_List.ini");
    const PageMessage sameList{L"目录错误, 请重新选择! \r\n\r\n请选择不是当前需要转移的目录.",
                               MessageIcon::Error, L"错误"};
    struct Case {
        const char* label;
        TPList current;
        std::wstring bar, list;
        PageMessage message;
    } cases[] = {
        {"the current list", Current(), L"Work", L"Tools", sameList},
        {"spelt otherwise",
         {L"tools", PathOf("TextFile\\WORK_List.ini")},
         L"Work",
         L"Tools",
         sameList},
        {"no list", Current(), L"Home", L"", {L"请选择列表.", MessageIcon::Error}},
        {"no bar", Current(), L"", L"Tools", {L"请选择一个大项.", MessageIcon::Error}},
        {"a bar gone meanwhile",
         Current(),
         L"Nope",
         L"Tools",
         {L"请选择一个大项.", MessageIcon::Error}},
        {"no list shown",
         {},
         L"Home",
         L"Tools",
         {L"无任何可转移的Lunquo.", MessageIcon::Warning, L"警告"}},
    };
    // Every refusal must report done as false.
    for (const Case& c : cases) {
        MoveOutcome outcome = move_->Move(c.current, c.bar, c.list);
        EXPECT_EQ(outcome.message, c.message) << c.label;
        EXPECT_FALSE(outcome.done) << c.label;
    }
    // "反选" leaves nothing to move; "正选" ticks every row again.
    move_->CheckAll(false);
    EXPECT_EQ(move_->Move(Current(), L"Home", L"Tools").message,
              (PageMessage{L"请选择需要转移的Lunquo.", MessageIcon::Error}));
    // Byte-for-byte equality with the file read before the loop, and no Home file at all, show
    // that no refusal wrote anything.
    EXPECT_EQ(Get("TextFile\\Work_List.ini"), before);
    EXPECT_FALSE(TMyIni(HomeFile()).Exists());

    move_->CheckAll(true);
    for (const CheckedRow& row : move_->Rows()) EXPECT_TRUE(row.checked);
}

}  // namespace
}  // namespace wq
