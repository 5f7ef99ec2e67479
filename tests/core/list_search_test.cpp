/*
 * Checks ListSearch, which finds items by name across all lists named in the store
 * TextFile\Lists.ini. The store's BarList section gives each bar's list file, and each bar's
 * section names which sections of that file are lists. A fixture writes these files as UTF-16LE
 * and runs SearchAllLists with a matcher and an output. The output collects rows, asks whether to
 * stop before each list, and probes icon files on disk. The tests cover store order,
 * case-insensitive and reading matches, missing files, stopping and re-reading.
 */
#include "core/search/list_search.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/text/unicode.h"
#include "temp_folder.h"

namespace wq {
namespace {

class ListSearchTest : public TempFolderTest {
  protected:
    // Every fixture file is UTF-16LE behind its BOM, so the Chinese names reach the files
    // unchanged.
    void PutIni(const std::string& name, const std::wstring& text) const {
        Put(name, "\xFF\xFE" + WideToUtf16Le(text));
    }
    // PathOf with an empty name gives the temporary folder itself, used as the program folder.
    std::wstring Folder() const { return PathOf(""); }

    struct Run {
        std::vector<ItemRow> rows;
        int hits = 0;
    };
    // stopAfterLists -1 never stops. Otherwise the count is checked before the increment, so with
    // 1 the first ask says go on and the second says stop.
    Run Search(ListSearch& search, const std::wstring& query, int stopAfterLists = -1,
               bool pinyin = false) {
        Run run;
        int listsAsked = 0;
        SearchOutput output{[&](ItemRow row) { run.rows.push_back(std::move(row)); },
                            [&] { return stopAfterLists >= 0 && listsAsked++ >= stopAfterLists; },
                            [](const std::wstring& path) { return std::filesystem::exists(path); }};
        run.hits = search.SearchAllLists(ItemNameMatcher(query, pinyin), output);
        return run;
    }

    // Two bars; the second's file name holds the suffix twice.
    void PutStore() {
        // Only the sections named under each bar are searched; 不是列表 is not listed, so Wordy inside
        // it is never found.
        PutIni("TextFile\\Lists.ini",
               L"[BarList]\r\n工具=工具_List.ini\r\nB=B_List.ini_List.ini\r\n"
               L"[工具]\r\n编辑=编辑\r\nI-编辑=x.ico\r\n网络=网络\r\n"
               L"[B]\r\nL=L\r\n");
        Put("real.ico", "icon");
        PutIni("TextFile\\工具_List.ini",
               L"[编辑]\r\nWord=C:\\word.exe\r\nA-Word=/n\r\nI-Word=" + PathOf("real.ico") +
                   L"\r\n记事本=notepad.exe\r\nI-记事本=C:\\gone.ico\r\n"
                   L"[网络]\r\nword web=http://w.org\r\nA-word web=C:\\b.exe\r\n"
                   L"[不是列表]\r\nWordy=hidden.exe\r\n");
        PutIni("TextFile\\B_List.ini_List.ini", L"[L]\r\nWORD=C:\\WORD.EXE\r\n");
    }
};

TEST_F(ListSearchTest, FindsNamesOfEveryListInStoreOrderWithTheirValues) {
    PutStore();
    ListSearch search(Folder());
    Run run = Search(search, L"word");
    // Word and word web come from the first bar's two lists, and WORD from the second bar's file,
    // so matching ignores letter case.
    EXPECT_EQ(run.hits, 3);
    EXPECT_EQ(run.rows, (std::vector<ItemRow>{
                            {L"Word", L"C:\\word.exe", L"/n", PathOf("real.ico")},
                            {L"word web", L"http://w.org", L"C:\\b.exe", L""},
                            {L"WORD", L"C:\\WORD.EXE", L"", L""},
                        }));
    // Chinese names match only exactly; an icon file that is not there is left out.
    EXPECT_EQ(Search(search, L"事本").rows,
              (std::vector<ItemRow>{{L"记事本", L"notepad.exe", L"", L""}}));
    EXPECT_EQ(Search(search, L"nothing").hits, 0);
    // By the readings kept with the names.
    EXPECT_EQ(Search(search, L"JSB", -1, true).rows,
              (std::vector<ItemRow>{{L"记事本", L"notepad.exe", L"", L""}}));
    // An extra letter beyond the name's reading finds nothing.
    EXPECT_EQ(Search(search, L"jsbx", -1, true).hits, 0);
}

TEST_F(ListSearchTest, NoBarsAndMissingListFilesGiveNoHits) {
    ListSearch search(Folder());
    // With no store file the search still returns, with no hits.
    EXPECT_EQ(Search(search, L"a").hits, 0);  // no store file at all
    PutIni("TextFile\\Lists.ini",
           L"[BarList]\r\nGone=Gone_List.ini\r\nHere=Here_List.ini\r\n"
           L"[Gone]\r\nL=L\r\n[Here]\r\nL=L\r\n");
    PutIni("TextFile\\Here_List.ini", L"[L]\r\nA1=a.exe\r\n");
    // Gone_List.ini does not exist and is skipped; the next bar is still searched.
    EXPECT_EQ(Search(search, L"a").rows, (std::vector<ItemRow>{{L"A1", L"a.exe", L"", L""}}));
}

TEST_F(ListSearchTest, AStopEndsBeforeTheNextListWithTheHitsSoFar) {
    PutStore();
    ListSearch search(Folder());
    Run run = Search(search, L"word", 1);
    // The first list gives Word; the stop is asked before 网络, so the hits so far stand.
    EXPECT_EQ(run.hits, 1);
    EXPECT_EQ(run.rows.size(), 1u);
    // Asked before the first list, the stop ends the search with no hits.
    EXPECT_EQ(Search(search, L"word", 0).hits, 0);
}

TEST_F(ListSearchTest, ARepeatedSearchSeesTheFilesAsTheyAreNow) {
    PutStore();
    ListSearch search(Folder());
    EXPECT_EQ(Search(search, L"word").hits, 3);
    PutIni("TextFile\\B_List.ini_List.ini", L"[L]\r\nWORD=C:\\WORD.EXE\r\nWordPad=wp.exe\r\n");
    // The added WordPad is found without a new ListSearch, so the files are read again on each
    // search.
    EXPECT_EQ(Search(search, L"word").hits, 4);
    std::filesystem::remove(PathOf("TextFile\\B_List.ini_List.ini"));
    // With the second bar's file gone, only the first bar's two hits remain.
    EXPECT_EQ(Search(search, L"word").hits, 2);
    // A damaged file reads as whatever text it holds, and breaks nothing.
    Put("TextFile\\工具_List.ini", std::string("\xFF\xFE[\0=\0\n\0", 8));
    EXPECT_EQ(Search(search, L"word").hits, 0);
}

TEST_F(ListSearchTest, EveryListAndItemIsSearchedBeyondTheOldLimit) {
    std::wstring bar = L"[BarList]\r\nBig=Big_List.ini\r\n[Big]\r\n", lists;
    // One bar with 300 lists; only the last, L299, gets items, N0 to N299.
    for (int list = 0; list < 300; ++list) {
        bar += L"L" + std::to_wstring(list) + L"=x\r\n";
        lists += L"[L" + std::to_wstring(list) + L"]\r\n";
        if (list == 299)
            for (int item = 0; item < 300; ++item)
                lists += L"N" + std::to_wstring(item) + L"=t\r\n";
    }
    PutIni("TextFile\\Lists.ini", bar);
    PutIni("TextFile\\Big_List.ini", lists);
    ListSearch search(Folder());
    // Each of the 300 item names holds an n; the list names are not items and add nothing.
    EXPECT_EQ(Search(search, L"n").hits, 300);
}

}  // namespace
}  // namespace wq
