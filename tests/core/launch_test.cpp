/*
 * Checks how a run item becomes a launch plan and how launches are written to the run record. Each
 * PlanRunItem case runs against a fixed context whose file and folder probes only answer from two
 * in-memory sets, so each test decides which paths exist. The checked plans cover three things:
 * where a program is found and which folder it starts in, when its arguments are kept, and which
 * program opens folders, web addresses and documents. The record tests check the day name, the
 * text block written for each kind, and the bytes appended to or replacing an existing record file
 * in each encoding.
 */
#include "core/launch/run_item.h"
#include "core/launch/run_record.h"

#include <gtest/gtest.h>

#include <set>

namespace wq {
namespace {

class PlanRunItemTest : public ::testing::Test {
  protected:
    PlanRunItemTest() {
        context_.programFolder = L"D:\\Wq\\";
        context_.browserPath = L"C:\\Browser\\b.exe";
        context_.explorerPath = L"C:\\windows\\explorer.exe";
        // The lambdas capture this rather than copies of the sets, so paths a test inserts later
        // are seen by every plan it makes.
        context_.isFile = [this](const std::wstring& p) { return files_.count(p) > 0; };
        context_.isFolder = [this](const std::wstring& p) { return folders_.count(p) > 0; };
    }
    LaunchPlan Plan(const wchar_t* target, const wchar_t* arguments = L"") {
        // The item gets a fixed name and an empty icon; only the target and arguments vary between
        // cases.
        return PlanRunItem({L"Item", target, arguments, L""}, context_);
    }

    // The only paths the file probe reports; a path is matched exactly as spelled, with no folder
    // resolution of its own.
    std::set<std::wstring> files_{L"D:\\Wq\\Tools\\edit.exe", L"C:\\Program Files\\App\\app.exe",
                                  L"C:\\docs\\a.txt", L"C:\\Other\\ff.exe"};
    std::set<std::wstring> folders_{L"C:\\My Games"};
    LaunchContext context_;
};

TEST_F(PlanRunItemTest, ProgramsAreFoundBesideTheLauncherFirstAndStartInTheirFolder) {
    // The leading space is dropped for the lookup, so the program resolves under the launcher
    // folder, while info.Target keeps the text as typed.
    LaunchPlan plan = Plan(L" Tools\\edit.exe", L"--x");
    EXPECT_EQ(plan.info.Kind, RunKind::ProgramWithArguments);
    EXPECT_EQ(plan.info.Target, L" Tools\\edit.exe");
    // The working folder is the program's own folder with its trailing backslash.
    EXPECT_EQ(plan.open, (ShellOpen{L"D:\\Wq\\Tools\\edit.exe", L"--x", L"D:\\Wq\\Tools\\"}));

    plan = Plan(L"C:\\Program Files\\App\\app.exe", L"\"C:\\a b\\x.txt\" -n");
    EXPECT_EQ(plan.open, (ShellOpen{L"C:\\Program Files\\App\\app.exe", L"\"C:\\a b\\x.txt\" -n",
                                    L"C:\\Program Files\\App\\"}));
}

TEST_F(PlanRunItemTest, ArgumentsNamingAFileAreDroppedAndMissingProgramsStartNothing) {
    // The whole argument string is an existing file, so the plan keeps the program and drops the
    // arguments.
    LaunchPlan plan = Plan(L"C:\\Program Files\\App\\app.exe", L"C:\\docs\\a.txt");
    EXPECT_EQ(plan.info.Kind, RunKind::ProgramWithoutArguments);
    EXPECT_EQ(plan.open->Parameters, L"");

    // The capital .EXE ending still marks a program, so a missing one gives NotStarted rather than
    // Document, and the arguments stay in the record.
    plan = Plan(L"C:\\gone.EXE", L"-x");
    EXPECT_EQ(plan.info.Kind, RunKind::NotStarted);
    EXPECT_FALSE(plan.open);
    EXPECT_EQ(plan.info.Arguments, L"-x");
}

TEST_F(PlanRunItemTest, FoldersWebAddressesAndDocuments) {
    EXPECT_EQ(Plan(L"C:\\My Games").open,
              (ShellOpen{L"C:\\windows\\explorer.exe", L"\"C:\\My Games\"", L""}));
    EXPECT_EQ(Plan(L"C:\\My Games").info.Kind, RunKind::Folder);

    EXPECT_EQ(Plan(L"http://example.org/a b").open,
              (ShellOpen{L"C:\\Browser\\b.exe", L"\"http://example.org/a b\"", L""}));
    // An argument naming an existing program replaces the configured browser.
    EXPECT_EQ(Plan(L"www.example.org", L"C:\\Other\\ff.exe").open->File, L"C:\\Other\\ff.exe");
    // A program named in the arguments that does not exist falls back to the configured browser.
    EXPECT_EQ(Plan(L"www.example.org", L"C:\\missing.exe").open->File, L"C:\\Browser\\b.exe");
    // new.doc is not in files_ and still comes out as a web address.
    EXPECT_EQ(Plan(L"C:\\docs\\new.doc").info.Kind, RunKind::WebAddress);  // "W." anywhere

    LaunchPlan document = Plan(L"C:\\docs\\a.txt");
    EXPECT_EQ(document.info.Kind, RunKind::Document);
    // A document opens itself, with no parameters and no working folder.
    EXPECT_EQ(document.open, (ShellOpen{L"C:\\docs\\a.txt", L"", L""}));
    EXPECT_EQ(Plan(L"C:\\links\\x.lnk").info.Kind, RunKind::Document);
}

TEST_F(PlanRunItemTest, RelativePathsAreLookedUpInTheProgramFolderNeverTheCurrentOne) {
    files_.insert(L"bare.exe");  // what a probe of the current folder would find
    folders_.insert(L"Skins");
    folders_.insert(L"D:\\Wq\\My Skins");
    files_.insert(L"D:\\Wq\\notes.txt");

    // bare.exe exists only as the relative entry, and D:\Wq\bare.exe does not, so nothing starts.
    EXPECT_EQ(Plan(L"bare.exe").info.Kind, RunKind::NotStarted);
    // Only the relative Skins is a folder, not D:\Wq\Skins, so the target is not treated as a
    // folder.
    EXPECT_EQ(Plan(L"Skins").info.Kind, RunKind::Document);
    // The relative name is resolved against the program folder before the folder probe, and the
    // full path is what explorer receives.
    EXPECT_EQ(Plan(L"My Skins").open,
              (ShellOpen{L"C:\\windows\\explorer.exe", L"\"D:\\Wq\\My Skins\"", L""}));
    EXPECT_EQ(Plan(L"").info.Kind, RunKind::Document);  // not the program folder itself
    // notes.txt resolves to D:\Wq\notes.txt, an existing file, so the arguments are dropped.
    EXPECT_EQ(Plan(L"Tools\\edit.exe", L"notes.txt").info.Kind, RunKind::ProgramWithoutArguments);
    // bare.exe does not exist under the program folder, so as an argument it stays.
    EXPECT_EQ(Plan(L"Tools\\edit.exe", L"bare.exe").info.Kind, RunKind::ProgramWithArguments);
}

TEST(QuoteArgument, QuotesOnlyWhatWouldSplit) {
    EXPECT_EQ(QuoteArgument(L"C:\\plain"), L"C:\\plain");
    EXPECT_EQ(QuoteArgument(L"C:\\a b\\"), L"\"C:\\a b\\\\\"");
    // Inner quotes are escaped with a backslash, and the whole value is quoted because it contains
    // spaces.
    EXPECT_EQ(QuoteArgument(L"say \"hi\""), L"\"say \\\"hi\\\"\"");
    // An empty argument becomes a pair of quotes so it still counts as one argument.
    EXPECT_EQ(QuoteArgument(L""), L"\"\"");
}

TEST(RunRecord, DayNamesAndBlocksForEveryKind) {
    // The month and day are padded to two digits.
    EXPECT_EQ(RunRecordDayName({2010, 5, 7}), L"2010年 05月 07");
    struct Case {
        RunKind kind;
        const wchar_t* tail;
    } cases[] = {
        {RunKind::NotStarted, L"参数：-x\r\n\r\n"},
        {RunKind::ProgramWithArguments, L"参数：-x\r\n类型：带参数应用\r\n\r\n"},
        {RunKind::ProgramWithoutArguments, L"参数：无参数\r\n类型：无参数应用\r\n\r\n"},
        {RunKind::WebAddress, L"参数：-x\r\n类型：网页\r\n\r\n"},
        {RunKind::Folder, L"参数：-x\r\n类型：文件夹\r\n\r\n\r\n"},
        {RunKind::Document, L"参数：-x\r\n\r\n"},
    };
    for (const Case& c : cases) {
        TRunInfo info{L"C:\\t.exe", L"记事本", L"-x", c.kind};
        EXPECT_EQ(FormatRunRecordBlock(info, L"9:05:01"),
                  std::wstring(L"9:05:01   名称：记事本\r\n路径：C:\\t.exe\r\n") + c.tail);
    }
}

TEST(RunRecord, NewFilesAreUtf8AndExistingFilesKeepTheirEncoding) {
    Latin1Codec latin1;
    // With no existing file, the text is encoded as UTF-8 behind a BOM and written as the whole
    // file.
    RunRecordWrite fresh = PlanRunRecordWrite(std::nullopt, L"é\r\n", latin1);
    EXPECT_TRUE(fresh.replaceWhole);
    EXPECT_EQ(fresh.bytes, "\xEF\xBB\xBF\xC3\xA9\r\n");

    // An existing UTF-8 file with BOM just gets the new text appended as UTF-8, with no BOM.
    RunRecordWrite utf8 = PlanRunRecordWrite(fresh.bytes, L"常", latin1);
    EXPECT_FALSE(utf8.replaceWhole);
    EXPECT_EQ(utf8.bytes, "\xE5\xB8\xB8");
    // A UTF-16LE BOM means the text is appended in UTF-16LE: a becomes the two bytes a and 0.
    EXPECT_EQ(PlanRunRecordWrite(std::string("\xFF\xFE", 2), L"a", latin1).bytes,
              std::string("a\0", 2));

    // Five bytes leave one stray byte after the BOM and one full unit. The stray byte becomes
    // U+FFFD (bytes FD FF), and the file is rewritten whole with the new text after it.
    RunRecordWrite cut = PlanRunRecordWrite(std::string("\xFF\xFEo\0l", 5), L"a", latin1);
    EXPECT_TRUE(cut.replaceWhole);
    EXPECT_EQ(cut.bytes, std::string("\xFF\xFEo\0\xFD\xFF", 6) + std::string("a\0", 2));

    // With no BOM the file is read through the given codec; text the codec can encode is appended
    // in it.
    RunRecordWrite ansi = PlanRunRecordWrite(std::string("old \xE9\r\n"), L"new", latin1);
    EXPECT_FALSE(ansi.replaceWhole);
    EXPECT_EQ(ansi.bytes, "new");
    // Text the codec cannot encode converts the file: the old content is decoded with the codec
    // and rewritten as UTF-8 behind a BOM, followed by the new text.
    RunRecordWrite converted = PlanRunRecordWrite(std::string("old \xE9\r\n"), L"常用", latin1);
    EXPECT_TRUE(converted.replaceWhole);
    EXPECT_EQ(converted.bytes, "\xEF\xBB\xBFold \xC3\xA9\r\n\xE5\xB8\xB8\xE7\x94\xA8");
}

}  // namespace
}  // namespace wq
