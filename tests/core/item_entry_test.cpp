#include "core/add_form/item_entry.h"

#include <map>

#include "core/text/unicode.h"

#include "temp_folder.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

// Paths and shortcuts the tests' machine has.
class ItemEntryTest : public TempFolderTest {
  protected:
    EntryProbes Probes() {
        return {[this](const std::wstring& path) {
                    auto found = kinds.find(path);
                    return found == kinds.end() ? PathKind::Missing : found->second;
                },
                [this](const std::wstring& lnk) -> std::optional<ShortcutTarget> {
                    auto found = shortcuts.find(lnk);
                    if (found == shortcuts.end()) return std::nullopt;
                    return found->second;
                }};
    }

    std::map<std::wstring, PathKind> kinds{
        {L"C:\\Tools\\edit.exe", PathKind::File},
        {L"C:\\Tools", PathKind::Folder},
        {L"C:\\Tools\\read me.txt", PathKind::File},
        {L"C:\\Links\\Edit Link.LNK", PathKind::File},
        {L"C:\\Links\\broken.lnk", PathKind::File},
        {L"C:\\Links\\to folder.lnk", PathKind::File},
        {L"C:\\Links\\unreadable.lnk", PathKind::File},
        {L"C:\\Links\\site.url", PathKind::File},
        {L"C:\\Tools\\A-x.exe", PathKind::File},
    };
    std::map<std::wstring, ShortcutTarget> shortcuts{
        {L"C:\\Links\\Edit Link.LNK", {L"C:\\Tools\\edit.exe", L"/x \"y z\""}},
        {L"C:\\Links\\broken.lnk", {L"C:\\gone.exe", L""}},
        {L"C:\\Links\\to folder.lnk", {L"C:\\Tools", L""}},
    };
};

TEST_F(ItemEntryTest, AnAddressKeepsItsSchemeAndOtherwiseBecomesAWebAddress) {
    struct Case {
        const wchar_t* address;
        const wchar_t* target;
    } cases[] = {
        {L"www.example.com", L"http://www.example.com"},
        {L"http://example.com", L"http://example.com"},
        {L"HTTP://EXAMPLE.COM", L"HTTP://EXAMPLE.COM"},
        {L"https://example.com", L"https://example.com"},
        {L"HtTpS://example.com/a?b=c", L"HtTpS://example.com/a?b=c"},
        {L"ftp://files.example.com", L"ftp://files.example.com"},
        {L"svn+ssh://host/repo", L"svn+ssh://host/repo"},
        {L"  https://example.com", L"  https://example.com"},
        // Existing paths stay, also on the web page; missing ones do not.
        {L"C:\\Tools", L"C:\\Tools"},
        {L"C:\\Tools\\edit.exe", L"C:\\Tools\\edit.exe"},
        {L"C:\\Gone\\app.exe", L"http://C:\\Gone\\app.exe"},
        // Only a scheme at the start counts; a drive letter or a digit is none.
        {L"example.com/?next=http://other", L"http://example.com/?next=http://other"},
        {L"c://x", L"http://c://x"},
        {L"1a://x", L"http://1a://x"},
        {L"mailto:someone@example.com", L"http://mailto:someone@example.com"},
        {L"http:/example.com", L"http://http:/example.com"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemTarget(c.address, Probes()), c.target) << WideToUtf8(c.address);
}

TEST_F(ItemEntryTest, ListsAreTheSameWhateverTheCaseOfTheirNamesAndFiles) {
    TPList shown{L"Tools", L"C:\\Lq\\TextFile\\Bar_List.ini"};
    EXPECT_TRUE(SameList({L"tools", L"c:\\lq\\textfile\\BAR_LIST.INI"}, shown));
    EXPECT_FALSE(SameList({L"Tools", L"C:\\Lq\\TextFile\\Other_List.ini"}, shown));
    EXPECT_FALSE(SameList({L"Tool", shown.FileName}, shown));
}

// A program folder with a store of three bars and a configuration that names
// one bar per kind.
class SingleAddTest : public ItemEntryTest {
  protected:
    void SetUp() override {
        ItemEntryTest::SetUp();
        std::filesystem::create_directories(dir_ / "prog");
        folder_ = PathOf("prog") + L"/";
        Put("Lists.ini",
            "[BarList]\r\nApps=Apps_List.ini\r\nWeb=Web_List.ini\r\nDirs=Dirs_List.ini\r\n"
            "NoFile=\r\nEmpty=Empty_List.ini\r\n"
            "[Apps]\r\nTools=Tools\r\nI-Tools=t.ico\r\n[Web]\r\nSites=Sites\r\n"
            "[Dirs]\r\nPlaces=Places\r\n[NoFile]\r\nX=X\r\n");
        SetBars("AppItem=Apps\r\nWebItem=Web\r\nDirItem=Dirs\r\n");
    }
    void SetBars(const std::string& keys) { Put("Config.ini", "[ZRFORM]\r\n" + keys); }
    ItemPlan Plan(const SingleAddInput& input) {
        TMyIni config(PathOf("Config.ini"));
        TMyIni store(PathOf("Lists.ini"));
        return PlanSingleAdd(input, config, store, folder_, Probes());
    }

    std::wstring folder_;
};

TEST_F(SingleAddTest, EachKindAddsToAListOfItsOwnConfiguredBar) {
    struct Case {
        SingleItemKind kind;
        const wchar_t* address;
        const wchar_t* list;
        const wchar_t* file;
        const wchar_t* target;
    } cases[] = {
        {SingleItemKind::Application, L"C:\\Tools\\edit.exe", L"Tools", L"Apps_List.ini",
         L"C:\\Tools\\edit.exe"},
        {SingleItemKind::Web, L"example.com", L"Sites", L"Web_List.ini", L"http://example.com"},
        {SingleItemKind::Folder, L"C:\\Tools", L"Places", L"Dirs_List.ini", L"C:\\Tools"},
        // The rule is the same for every kind: a missing program is a web address.
        {SingleItemKind::Application, L"C:\\Gone\\app.exe", L"Tools", L"Apps_List.ini",
         L"http://C:\\Gone\\app.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.address));
        ItemPlan plan = Plan({c.kind, c.address, L"  名字 ", L"--x", c.list});
        ASSERT_FALSE(plan.refusal) << WideToUtf8(*plan.refusal);
        EXPECT_EQ(plan.list, (TPList{c.list, folder_ + L"TextFile\\" + c.file}));
        EXPECT_EQ(plan.item, (ItemRow{L"名字", c.target, L"--x", L""}));
    }
}

TEST_F(SingleAddTest, WhatCannotBeWrittenIsRefusedWithItsReason) {
    struct Case {
        const char* why;
        SingleAddInput input;
        const wchar_t* refusal;
    } cases[] = {
        {"no address", {SingleItemKind::Application, L"", L"n", L"", L"Tools"}, L"地址不能为空."},
        {"no name", {SingleItemKind::Application, L"a", L"", L"", L"Tools"}, L"名称不能为空."},
        {"blank name",
         {SingleItemKind::Application, L"a", L"   ", L"", L"Tools"},
         L"名称不能为空."},
        {"equals sign",
         {SingleItemKind::Application, L"a", L"a=b", L"", L"Tools"},
         L"名称中不能含有 \"=\"."},
        {"arguments key",
         {SingleItemKind::Application, L"a", L"A-x", L"", L"Tools"},
         L"Lunquo名称不能以 \"A-\" 或 \"I-\" 开头."},
        {"icon key",
         {SingleItemKind::Application, L"a", L" I-x", L"", L"Tools"},
         L"Lunquo名称不能以 \"A-\" 或 \"I-\" 开头."},
        {"no list",
         {SingleItemKind::Application, L"a", L"n", L"", L""},
         L"列表不能为空, 请先在大项 \"Apps\" 中创建列表."},
        {"list gone from the bar",
         {SingleItemKind::Application, L"a", L"n", L"", L"Sites"},
         L"大项 \"Apps\" 中已没有列表 \"Sites\"."},
    };
    for (const Case& c : cases) {
        ItemPlan plan = Plan(c.input);
        ASSERT_TRUE(plan.refusal) << c.why;
        EXPECT_EQ(*plan.refusal, c.refusal) << c.why;
    }
}

TEST_F(SingleAddTest, ABarThatIsNotSetOrNoLongerInTheStoreIsRefused) {
    SetBars("AppItem=\r\nWebItem=NoFile\r\nDirItem=Gone\r\n");
    auto refusal = [&](SingleItemKind kind) {
        return Plan({kind, L"a", L"n", L"", L"X"}).refusal.value_or(L"(written)");
    };
    EXPECT_EQ(refusal(SingleItemKind::Application), L"添加大项为空, 请先在软件设置内设置完.");
    EXPECT_EQ(refusal(SingleItemKind::Web),
              L"添加大项 \"NoFile\" 已不存在, 请先在软件设置内重新设置.");
    EXPECT_EQ(refusal(SingleItemKind::Folder),
              L"添加大项 \"Gone\" 已不存在, 请先在软件设置内重新设置.");
}

TEST_F(SingleAddTest, LongNamesAndTargetsPass) {
    const std::wstring name(600, L'名');
    const std::wstring address = L"example.com/" + std::wstring(600, L'a');
    ItemPlan plan = Plan({SingleItemKind::Web, address, name, L"", L"Sites"});
    ASSERT_FALSE(plan.refusal);
    EXPECT_EQ(plan.item.Name, name);
    EXPECT_EQ(plan.item.Target, L"http://" + address);
}

TEST_F(ItemEntryTest, BatchEntriesAreCheckedByKindThenByName) {
    struct Case {
        BatchItemKind kind;
        const wchar_t* path;
        const wchar_t* name;
        const wchar_t* refusal;  // nullptr: taken with `target`
        const wchar_t* target = nullptr;
    } cases[] = {
        {BatchItemKind::Application, L"C:\\Tools\\edit.exe", L"编辑", nullptr,
         L"C:\\Tools\\edit.exe"},
        {BatchItemKind::Application, L"C:\\Gone\\app.exe", L"编辑", L"请输入文件路径."},
        {BatchItemKind::Application, L"C:\\Tools", L"编辑", L"请输入文件路径."},
        {BatchItemKind::Application, L"", L"", L"请输入文件路径."},
        {BatchItemKind::Web, L"example.com", L"站", nullptr, L"http://example.com"},
        {BatchItemKind::Web, L"http://example.com", L"站", nullptr, L"http://example.com"},
        {BatchItemKind::Web, L"https://example.com", L"站", nullptr, L"https://example.com"},
        {BatchItemKind::Web, L"C:\\Tools", L"站", nullptr, L"C:\\Tools"},
        {BatchItemKind::Web, L"", L"站", L"网址不正确,请输入正确的网址."},
        {BatchItemKind::Folder, L"C:\\Tools", L"目录", nullptr, L"C:\\Tools"},
        {BatchItemKind::Folder, L"C:\\Tools\\edit.exe", L"目录", L"请输入正确的目录路径."},
        {BatchItemKind::Folder, L"C:\\Gone", L"目录", L"请输入正确的目录路径."},
        {BatchItemKind::Folder, L"C:\\Tools", L"", L"请输入Lunquo名称."},
        {BatchItemKind::Folder, L"C:\\Tools", L"  ", L"请输入Lunquo名称."},
        {BatchItemKind::Web, L"x", L"I-x", L"Lunquo名称不能以 \"A-\" 或 \"I-\" 开头."},
        {BatchItemKind::Application, L"C:\\Tools\\edit.exe", L"a=b", L"名称中不能含有 \"=\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.path) + " / " + WideToUtf8(c.name));
        RowPlan plan = CheckBatchEntry({c.kind, c.path, c.name, L"-a"}, Probes());
        if (c.refusal) {
            ASSERT_TRUE(plan.refusal);
            EXPECT_EQ(*plan.refusal, c.refusal);
        } else {
            ASSERT_FALSE(plan.refusal) << WideToUtf8(*plan.refusal);
            EXPECT_EQ(plan.row, (ItemRow{c.name, c.target, L"-a", L""}));
        }
    }
}

TEST_F(ItemEntryTest, APickedProgramOrShortcutFillsTheEntryFields) {
    struct Case {
        const wchar_t* file;
        PickedProgram picked;
    } cases[] = {
        {L"C:\\Tools\\edit.exe", {L"C:\\Tools\\edit.exe", L"edit", L"", false}},
        {L"C:\\Links\\Edit Link.LNK", {L"C:\\Tools\\edit.exe", L"Edit Link", L"/x \"y z\"", false}},
        {L"C:\\Tools\\read me.txt", {L"C:\\Tools\\read me.txt", std::nullopt, std::nullopt, false}},
        // Shortcuts without a target file change only the path, after a warning.
        {L"C:\\Links\\broken.lnk", {L"C:\\Links\\broken.lnk", std::nullopt, std::nullopt, true}},
        {L"C:\\Links\\to folder.lnk",
         {L"C:\\Links\\to folder.lnk", std::nullopt, std::nullopt, true}},
        {L"C:\\Links\\unreadable.lnk",
         {L"C:\\Links\\unreadable.lnk", std::nullopt, std::nullopt, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.file));
        PickedProgram picked = ProgramFields(c.file, Probes());
        EXPECT_EQ(picked.address, c.picked.address);
        EXPECT_EQ(picked.name, c.picked.name);
        EXPECT_EQ(picked.arguments, c.picked.arguments);
        EXPECT_EQ(picked.badShortcut, c.picked.badShortcut);
    }
}

TEST_F(ItemEntryTest, ImportingFilesStopsAtTheFirstShortcutWithoutATargetFile) {
    std::vector<ItemRow> rows =
        ImportFiles({L"C:\\Tools\\edit.exe", L"C:\\Links\\site.url", L"C:\\Links\\Edit Link.LNK",
                     L"C:\\Tools\\read me.txt", L"C:\\Links\\broken.lnk", L"C:\\Tools\\A-x.exe"},
                    Probes());
    std::vector<ItemRow> expected{
        {L"edit", L"C:\\Tools\\edit.exe", L"", L""},
        {L"Edit Link", L"C:\\Tools\\edit.exe", L"/x \"y z\"", L""},
        {L"read me", L"C:\\Tools\\read me.txt", L"", L""},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(
        ImportFiles({L"C:\\Links\\to folder.lnk", L"C:\\Tools\\edit.exe"}, Probes()).empty());
    // Names the store cannot hold are taken here and refused when written.
    EXPECT_EQ(ImportFiles({L"C:\\Tools\\A-x.exe"}, Probes()),
              (std::vector<ItemRow>{{L"A-x", L"C:\\Tools\\A-x.exe", L"", L""}}));
}

class BatchWriteTest : public SingleAddTest {
  protected:
    BatchPlan Plan(const std::vector<ItemRow>& rows, const std::wstring& bar,
                   const std::wstring& list) {
        TMyIni store(PathOf("Lists.ini"));
        return PlanBatchWrite(rows, bar, list, store, folder_);
    }
    std::vector<ItemRow> rows_{{L"一", L"C:\\1.exe", L"", L""},
                               {L" 二 ", L"C:\\2.exe", L"-2", L""}};
};

TEST_F(BatchWriteTest, NothingIsWrittenWithoutRowsABarAListOrNamesTheStoreCanHold) {
    std::vector<ItemRow> badNames = rows_;
    badNames.push_back({L"A-x", L"C:\\x.exe", L"", L""});
    badNames.push_back({L"a=b", L"C:\\y.exe", L"", L""});
    struct Case {
        std::vector<ItemRow> rows;
        const wchar_t* bar;
        const wchar_t* list;
        const wchar_t* refusal;
    } cases[] = {
        {{}, L"Apps", L"Tools", L"列表内无任何Lunquo列表."},
        {rows_, L"", L"Tools", L"大项不能为空."},
        {rows_, L"Apps", L"", L"列表不能为空."},
        {rows_, L"Gone", L"Tools", L"大项 \"Gone\" 已不存在."},
        {rows_, L"NoFile", L"X", L"大项 \"NoFile\" 已不存在."},
        {rows_, L"Apps", L"Sites", L"大项 \"Apps\" 中已没有列表 \"Sites\"."},
        {badNames, L"Apps", L"Tools",
         L"第 3 行的名称 \"A-x\" 无法添加: Lunquo名称不能以 \"A-\" 或 \"I-\" 开头."},
        {{{L" ", L"C:\\x.exe", L"", L""}},
         L"Apps",
         L"Tools",
         L"第 1 行的名称 \" \" 无法添加: Lunquo名称不能为空."},
    };
    for (const Case& c : cases) {
        BatchPlan plan = Plan(c.rows, c.bar, c.list);
        ASSERT_TRUE(plan.refusal) << WideToUtf8(c.refusal);
        EXPECT_EQ(*plan.refusal, c.refusal);
        EXPECT_TRUE(plan.items.empty());
    }
}

TEST_F(BatchWriteTest, AllRowsGoIntoTheChosenListInOneWrite) {
    std::vector<ItemRow> rows = rows_;
    for (int i = 0; i < 300; ++i)
        rows.push_back(
            {L"项" + std::to_wstring(i), L"C:\\" + std::to_wstring(i) + L".exe", L"", L""});
    BatchPlan plan = Plan(rows, L"Apps", L"tools");
    ASSERT_FALSE(plan.refusal);
    EXPECT_EQ(plan.list, (TPList{L"tools", folder_ + L"TextFile\\Apps_List.ini"}));
    ASSERT_EQ(plan.items.size(), 302u);
    EXPECT_EQ(plan.items[1], (ItemRow{L"二", L"C:\\2.exe", L"-2", L""}));

    WriteItems(plan.list, plan.items);
    TMyIni written(plan.list.FileName);
    Names keys = written.ReadSection(L"Tools");
    ASSERT_EQ(keys.size(), 303u);  // and A-二
    EXPECT_EQ(keys.back(), L"项299");
    EXPECT_EQ(written.ReadString(L"Tools", L"A-二"), L"-2");
}

}  // namespace
}  // namespace wq
