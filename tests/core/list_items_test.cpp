/*
 * Checks loading, saving and reordering the items of a list section in an ini file. An item is a
 * key whose value is the target. Keys prefixed A- and I- carry that item's arguments and icon. The
 * tests write files into a temporary folder, run LoadListItems, SaveListOrder or SwapListItems,
 * then read back through TMyIni. They check that a saved order comes back intact for long lists,
 * very long values and keys holding unusual characters.
 */
#include "core/views/list_items.h"

#include <gtest/gtest.h>

#include "core/text/unicode.h"
#include "temp_folder.h"

namespace wq {
namespace {

// Fixture that names the list file Bar_List.ini in the temporary folder and builds rows from plain
// item fields.
class ListItemsTest : public TempFolderTest {
  protected:
    // The list is section Tools of that file; SaveListOrder writes into this section.
    TPList List() { return {L"Tools", PathOf("Bar_List.ini")}; }
    static ListRow Row(const wchar_t* name, const wchar_t* target, const wchar_t* arguments = L"",
                       const wchar_t* icon = L"") {
        // Only the item part is set, so selection, focus and image index keep their defaults.
        return {{name, target, arguments, icon}};
    }
};

TEST_F(ListItemsTest, LoadsItemsInKeyOrderWithTheirArgumentsAndIcons) {
    Put("Bar_List.ini",
        "[Tools]\r\nI-Word=C:\\w.ico\r\nWord=C:\\word.exe\r\nA-Word=/n\r\n"
        "Web=http://x.org\r\na-lower=kept\r\nNote=\r\n[Other]\r\nX=1\r\n");
    TMyIni ini(PathOf("Bar_List.ini"));
    // I-Word comes before Word and still attaches to it. Items keep the order of their keys, an
    // empty value is still an item, and the Other section is ignored.
    EXPECT_EQ(LoadListItems(ini, L"Tools"),
              (std::vector<ItemRow>{{L"Word", L"C:\\word.exe", L"/n", L"C:\\w.ico"},
                                    {L"Web", L"http://x.org", L"", L""},
                                    // only "A-" and "I-" as written are auxiliary keys
                                    {L"a-lower", L"kept", L"", L""},
                                    {L"Note", L"", L"", L""}}));
    EXPECT_TRUE(LoadListItems(ini, L"Missing").empty());
}

TEST_F(ListItemsTest, SavingRewritesTheSectionAndDropsStaleKeys) {
    Put("Bar_List.ini",
        "[Tools]\r\nOld=C:\\old.exe\r\nA-Old=-o\r\nB=C:\\b.exe\r\nI-B=C:\\gone.ico\r\n"
        "[Keep]\r\nK=1\r\n");
    std::vector<ListRow> rows = {Row(L"B", L"C:\\b.exe", L"", L"C:\\gone.ico"),
                                 Row(L"A", L"C:\\a.exe", L"-x", L"C:\\a.ico")};
    // The predicate accepts only a.ico, so B's icon, said to be gone, is not written back.
    SaveListOrder(List(), rows, [](const std::wstring& icon) { return icon == L"C:\\a.ico"; });

    TMyIni ini(PathOf("Bar_List.ini"));
    // The section is rebuilt from the rows alone. Old and A-Old vanish, B gets no A- or I- key
    // because it has neither, and A's keys follow A.
    EXPECT_EQ(ini.ReadSection(L"Tools"), (std::vector<std::wstring>{L"B", L"A", L"A-A", L"I-A"}));
    EXPECT_EQ(ini.ReadString(L"Tools", L"A-A"), L"-x");
    EXPECT_EQ(ini.ReadString(L"Keep", L"K"), L"1");
    std::vector<ListRow> reloaded;
    for (ItemRow& item : LoadListItems(ini, L"Tools")) reloaded.push_back({item});
    // After this, rows match what was saved, so the reload must equal them exactly.
    rows[0].item.IconFile.clear();  // its icon file was gone
    EXPECT_EQ(reloaded, rows);
}

TEST_F(ListItemsTest, ALongListIsSavedWithoutLoss) {
    std::vector<ListRow> rows;
    for (int i = 0; i < 300; ++i) {
        std::wstring n = std::to_wstring(i);
        rows.push_back(Row((L"Item " + n).c_str(), (L"C:\\p" + n + L".exe").c_str(),
                           (L"-" + n).c_str(), (L"C:\\i" + n + L".ico").c_str()));
    }
    // Swapping the first and last rows makes the saved order differ from creation order, so a save
    // that kept the old key order would fail.
    std::swap(rows.front(), rows.back());
    SaveListOrder(List(), rows, [](const std::wstring&) { return true; });

    TMyIni ini(PathOf("Bar_List.ini"));
    std::vector<ItemRow> loaded = LoadListItems(ini, L"Tools");
    ASSERT_EQ(loaded.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(loaded[i], rows[i].item) << i;
}

// Values longer than the 2047 characters a single read gives (the longest
// path, a pasted command line) load whole, so a saved order keeps them.
TEST_F(ListItemsTest, LongValuesLoadWholeAndASavedOrderKeepsThem) {
    // Seven prefix characters plus 32760 give a 32767-character value.
    const std::wstring path = L"\\\\?\\C:\\" + std::wstring(32760, L'p');
    const std::wstring arguments(5000, L'a');
    TMyIni ini(PathOf("Bar_List.ini"));
    ini.Update([&](IniDocument& doc) {
        doc.Write(L"Tools", L"Long", path);
        doc.Write(L"Tools", L"A-Long", arguments);
        doc.Write(L"Tools", L"Short", L"C:\\s.exe");
        return true;
    });
    std::vector<ItemRow> loaded = LoadListItems(ini, L"Tools");
    // A-Long attaches to Long, so only two items load.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], (ItemRow{L"Long", path, arguments, L""}));

    std::vector<ListRow> rows = {{loaded[1]}, {loaded[0]}};
    // The rejecting predicate means no icon keys; the two items also have none.
    SaveListOrder(List(), rows, [](const std::wstring&) { return false; });
    TMyIni again(PathOf("Bar_List.ini"));
    EXPECT_EQ(LoadListItems(again, L"Tools"), (std::vector<ItemRow>{loaded[1], loaded[0]}));
}

// Keys no one could type arrive in files: a saved order writes each back as
// it was read, and no line is split.
TEST_F(ListItemsTest, ASavedOrderKeepsKeysWithEveryCharacterClass) {
    // Covers a carriage return, a tab, control characters, unpaired high and low surrogates,
    // bidirectional marks and a closing bracket inside a key.
    std::wstring odd[] = {L"cr\rinside",
                          L"tab\tinside",
                          L"bell\ainside",
                          L"del\x7Finside",
                          L"lone" + std::wstring(1, static_cast<wchar_t>(0xD800)),
                          std::wstring(1, static_cast<wchar_t>(0xDC00)) + L"lone",
                          L"\u200F\u202Ertl",
                          L"a]b"};
    std::wstring text = L"[Tools]\r\n";
    for (const std::wstring& key : odd) text += key + L"=C:\\" + key + L"\r\n";
    // Written as UTF-16LE behind its BOM so every one of these characters reaches the file
    // unchanged.
    Put("Bar_List.ini", "\xFF\xFE" + WideToUtf16Le(text));
    TMyIni ini(PathOf("Bar_List.ini"));
    std::vector<ItemRow> loaded = LoadListItems(ini, L"Tools");
    ASSERT_EQ(loaded.size(), std::size(odd));
    std::vector<ListRow> rows;
    // The rows are saved in reverse order, so the save must move each key.
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) rows.push_back({*it});
    SaveListOrder(List(), rows, [](const std::wstring&) { return false; });

    std::vector<ItemRow> reversed(loaded.rbegin(), loaded.rend());
    TMyIni again(PathOf("Bar_List.ini"));
    EXPECT_EQ(LoadListItems(again, L"Tools"), reversed);
    for (const ItemRow& row : reversed) EXPECT_EQ(row.Target, L"C:\\" + row.Name);
}

TEST_F(ListItemsTest, SwappingExchangesTwoRowsWithTheirMarks) {
    std::vector<ListRow> rows = {Row(L"1", L"a"), Row(L"2", L"b"), Row(L"3", L"c")};
    // Marks and the image index belong to a row and must travel with it.
    rows[0].selected = rows[0].focused = true;
    rows[0].imageIndex = 7;
    const std::vector<ListRow> before = rows;

    // Swapping 0 and 2 leaves row 1 in place and moves row 0's marks to index 2.
    EXPECT_TRUE(SwapListItems(rows, 0, 2));
    EXPECT_EQ(rows, (std::vector<ListRow>{before[2], before[1], before[0]}));
    EXPECT_TRUE(rows[2].selected && rows[2].focused);
    EXPECT_FALSE(rows[0].selected || rows[0].focused);

    const std::vector<ListRow> swapped = rows;
    // The same index, or an index past the end, returns false and leaves the rows unchanged.
    EXPECT_FALSE(SwapListItems(rows, 1, 1));
    EXPECT_FALSE(SwapListItems(rows, 1, 3));
    EXPECT_EQ(rows, swapped);
}

}  // namespace
}  // namespace wq
