/*
 * Checks the store's free functions on INI files in a fresh temporary folder: whether bars and
 * keys exist, reading list names, writing, editing and deleting items, deleting lists into the
 * recycle section, and reading configuration keys. "Lists.ini" plays the store, with one section
 * per bar that maps list names to values. "Bar_List.ini" plays a list file, with one section per
 * list holding item keys, where an item "X" may carry an "A-X" key for its arguments and an "I-X"
 * key for its icon. Each test builds its files with Put or WriteThree before it calls the
 * functions.
 */
#include "core/store/store.h"

#include "core/config/config_keys.h"
#include "temp_folder.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

class StoreTest : public TempFolderTest {
  protected:
    // The default name "Tools" is the section that WriteThree fills, so List() with no argument
    // points at those items.
    TPList List(const std::wstring& name = L"Tools") { return {name, PathOf("Bar_List.ini")}; }
    TMyIni ListFile() { return TMyIni(PathOf("Bar_List.ini")); }
    // The items go in as One, Two, Three with no arguments, which gives later tests a known key
    // order.
    void WriteThree() {
        for (const wchar_t* name : {L"One", L"Two", L"Three"})
            WriteItem({PathOf("Bar_List.ini"), L"Tools", name, L"", L"C:\\x.exe"});
    }
};

// BarExists matches case exactly, while the INI layer matches names regardless of case: writing
// "tools" changes the value of "Tools" and keeps its spelling, and KeyExists finds section
// "barlist".
TEST_F(StoreTest, NamesAreMatchedExactlyByTheExistenceChecks) {
    TMyIni store(PathOf("Lists.ini"));
    store.WriteString(L"BarList", L"Tools", L"Tools_List.ini");
    EXPECT_TRUE(BarExists(store, L"Tools"));
    EXPECT_FALSE(BarExists(store, L"tools"));
    store.WriteString(L"BarList", L"tools", L"changed");  // the INI write itself ignores case
    EXPECT_EQ(store.ReadSection(L"BarList"), Names{L"Tools"});
    EXPECT_EQ(store.ReadString(L"BarList", L"Tools"), L"changed");
    EXPECT_TRUE(KeyExists(store, L"barlist", L"Tools"));
}

// Keys beginning "I-" are icons, not lists. As expected here, "WI-FI" is left out too and " Games
// " comes back trimmed. ReadKeyValues answers in the order asked, with an empty string for a
// missing key.
TEST_F(StoreTest, ListNamesSkipIconKeysAndAnEmptyBarGivesNone) {
    Put("Lists.ini", "[Bar]\r\nWork=Work\r\nI-Work=w.ico\r\nWI-FI=WI-FI\r\n Games =Games\r\n");
    TMyIni store(PathOf("Lists.ini"));
    EXPECT_EQ(ReadListNames(store, L"Bar"), (Names{L"Work", L"Games"}));
    EXPECT_TRUE(ReadListNames(store, L"Missing").empty());
    EXPECT_EQ(ReadKeyValues(store, L"Bar", {L"I-Work", L"Nope", L"Games"}),
              (Names{L"w.ico", L"", L"Games"}));
}

// Non-empty arguments go into "A-One" after the last item. A later write with empty arguments
// replaces "One" where it stands and leaves "A-One" alone.
TEST_F(StoreTest, WriteItemReplacesInPlaceAndKeepsArgumentsWhenNoneAreGiven) {
    WriteThree();
    WriteItem({PathOf("Bar_List.ini"), L"Tools", L"One", L"--fast", L"C:\\one.exe"});
    WriteItem({PathOf("Bar_List.ini"), L"Tools", L"One", L"", L"C:\\one2.exe"});
    TMyIni ini = ListFile();
    EXPECT_EQ(ini.ReadSection(L"Tools"), (Names{L"One", L"Two", L"Three", L"A-One"}));
    EXPECT_EQ(ini.ReadString(L"Tools", L"One"), L"C:\\one2.exe");
    EXPECT_EQ(ini.ReadString(L"Tools", L"A-One"), L"--fast");
}

// Stale "A-Gone" and "I-Gone" keys are removed when "Gone" is written afresh, so the new item
// starts with no arguments and no icon.
TEST_F(StoreTest, ANewItemDoesNotInheritKeysLeftByAnOlderOne) {
    Put("Bar_List.ini", "[Tools]\r\nA-Gone=--old\r\nI-Gone=C:\\old.ico\r\n");
    WriteItem({PathOf("Bar_List.ini"), L"Tools", L"Gone", L"", L"C:\\new.exe"});
    EXPECT_EQ(ListFile().ReadSection(L"Tools"), Names{L"Gone"});
}

// The edited item is removed and appended after "Three". The icon key is written only when the
// icon file exists, so the second edit, with empty arguments and a missing icon, leaves "First"
// with no auxiliary keys and drops the old "One" keys.
TEST_F(StoreTest, EditingMovesTheItemToTheEndAndLeavesNoStaleKeys) {
    WriteThree();
    Put("icon.ico", "x");
    TPList list = List();
    UpdateCurrentListItem(list, L"One", L"One", L"C:\\1.exe", L"-a", PathOf("icon.ico"));
    EXPECT_EQ(ListFile().ReadSection(L"Tools"),
              (Names{L"Two", L"Three", L"One", L"A-One", L"I-One"}));

    UpdateCurrentListItem(list, L"One", L"First", L"C:\\1.exe", L"", PathOf("missing.ico"));
    EXPECT_EQ(ListFile().ReadSection(L"Tools"), (Names{L"Two", L"Three", L"First"}));
}

// "A-Tools" is stored here as an item in its own right, and deleting it removes just that key.
TEST_F(StoreTest, DeletingAnItemTakesItsArgumentsAndIconAlong) {
    WriteItem({PathOf("Bar_List.ini"), L"Tools", L"Word", L"/q", L"C:\\w.exe"});
    ListFile().WriteString(L"Tools", L"I-Word", L"C:\\w.ico");
    WriteItem({PathOf("Bar_List.ini"), L"Tools", L"A-Tools", L"", L"C:\\hidden.exe"});
    DeleteCurrentListKey(List(), L"Word");
    EXPECT_EQ(ListFile().ReadSection(L"Tools"), Names{L"A-Tools"});
    DeleteCurrentListKey(List(), L"A-Tools");  // an auxiliary key alone
    EXPECT_TRUE(ListFile().ReadSection(L"Tools").empty());
}

// The item is matched regardless of case ("two"), and rewriting an unchanged value still reports
// true. The call fails when the list holds no such item (only a stale "I-Gone" exists) or when the
// list's section is missing, and that section is not created.
TEST_F(StoreTest, AnItemKeyIsWrittenOnlyForAnItemTheListHolds) {
    WriteThree();
    ListFile().WriteString(L"Tools", L"I-Gone", L"C:\\stale.ico");
    EXPECT_TRUE(WriteItemKey(List(), L"two", L"I-Two", L"C:\\two.ico"));
    EXPECT_TRUE(WriteItemKey(List(), L"Two", L"I-Two", L"C:\\two.ico"));  // unchanged value
    EXPECT_FALSE(WriteItemKey(List(), L"Gone", L"I-Gone", L"C:\\gone.ico"));
    EXPECT_FALSE(WriteItemKey(List(L"Other"), L"Two", L"A-Two", L"x"));
    TMyIni ini = ListFile();
    EXPECT_EQ(ini.ReadString(L"Tools", L"I-Two"), L"C:\\two.ico");
    EXPECT_EQ(ini.ReadString(L"Tools", L"I-Gone"), L"C:\\stale.ico");
    EXPECT_FALSE(ini.SectionExists(L"Other"));
}

// Each deleted list loses its entry and its "I-" key in the bar, except that the empty "I-Other="
// stays. Its section in the list file also goes, leaving the file with no sections.
TEST_F(StoreTest, DeleteListRemovesItsKeysAndItsSection) {
    Put("Lists.ini", "[Bar]\r\nTools=Tools\r\nI-Tools=t.ico\r\nOther=Other\r\nI-Other=\r\n");
    WriteThree();
    ListFile().WriteString(L"Other", L"x", L"y");
    TMyIni store(PathOf("Lists.ini"));
    DeleteList(store, L"Bar", List());
    DeleteList(store, L"Bar", List(L"Other"));
    EXPECT_EQ(store.ReadSection(L"Bar"), Names{L"I-Other"});  // an empty icon key stays
    EXPECT_EQ(ListFile().ReadSections(), Names{});
}

// The platform's storage, counting the replacements of files.
class CountingStorage final : public IniStorage {
  public:
    FileStamp Stamp(const std::wstring& path) override { return real_.Stamp(path); }
    ReadResult Read(const std::wstring& path, std::string& bytes, FileStamp& stamp) override {
        return real_.Read(path, bytes, stamp);
    }
    std::unique_ptr<StorageLock> Lock(const std::wstring& path) override {
        return real_.Lock(path);
    }
    // Only replacements are counted; every other call is passed through unchanged.
    bool Replace(const std::wstring& path, std::string_view bytes, FileStamp& stamp) override {
        ++replaced;
        return real_.Replace(path, bytes, stamp);
    }
    bool MoveOver(const std::wstring& from, const std::wstring& to) override {
        return real_.MoveOver(from, to);
    }
    bool Remove(const std::wstring& path) override { return real_.Remove(path); }
    const AnsiCodec& Ansi() const override { return real_.Ansi(); }

    int replaced = 0;

  private:
    // Every call is forwarded to the platform's storage.
    IniStorage& real_ = SystemIniStorage();
};

TEST_F(StoreTest, DeletingAListIntoTheRecycleBinWritesTheStoreFileOnce) {
    // Twice, a kill in between would leave the items in the bin and the list in its bar.
    Put("Lists.ini", "[Bar]\r\nTools=Tools\r\n[RestoreList]\r\nOld=C:\\old.exe\r\n");
    WriteThree();
    // The store is opened through the counting storage, so only writes to "Lists.ini" are counted.
    CountingStorage storage;
    TMyIni store(PathOf("Lists.ini"), storage);
    // The recycled items are appended to "RestoreList" after "Old". Each gets an "A-" key only for
    // non-empty arguments ("-a") and an "I-" key only for a non-empty icon ("t.ico").
    DeleteList(store, L"Bar", List(),
               {{L"One", L"C:\\x.exe", L"-a", L""}, {L"Two", L"C:\\x.exe", L"", L"t.ico"}});
    // The bar change and the recycled items land in a single replacement of "Lists.ini".
    EXPECT_EQ(storage.replaced, 1);
    EXPECT_EQ(store.ReadSection(L"Bar"), Names{});
    EXPECT_EQ(store.ReadSection(L"RestoreList"),
              (Names{L"Old", L"One", L"A-One", L"Two", L"I-Two"}));
    EXPECT_EQ(ListFile().ReadSections(), Names{});
}

// Neither call throws for a missing list file, and neither creates it.
TEST_F(StoreTest, ACurrentListThatNoLongerExistsIsHarmless) {
    TPList gone{L"Gone", PathOf("Missing_List.ini")};
    EXPECT_NO_THROW(EraseCurrentList(gone));
    EXPECT_NO_THROW(DeleteCurrentListKey(gone, L"x"));
    EXPECT_FALSE(std::filesystem::exists(gone.FileName));
}

// "0x20" reads as 32, and the non-numeric "wide" gives SelfW's default. Absent keys give their
// defaults. After Delete, RUNLIST is gone from the file and reads as an empty string.
TEST_F(StoreTest, ConfigurationKeysReadTheirDefaultsAndDeletedHotkeysReadEmpty) {
    Put("Config.ini", "[ZRFORM]\r\nMFX=0x20\r\nSelfW=wide\r\n[HOTKEY]\r\nRUNLIST=Ctrl+Alt+L\r\n");
    TMyIni config(PathOf("Config.ini"));
    EXPECT_EQ(Read(config, config::MFX), 32);
    EXPECT_EQ(Read(config, config::SelfW), 756);
    EXPECT_TRUE(Read(config, config::BformXy));
    EXPECT_FALSE(Read(config, config::SelfWH));
    EXPECT_EQ(Read(config, config::BuoyABValue), 255);
    Delete(config, config::RUNLIST);
    EXPECT_EQ(Read(config, config::RUNLIST), L"");
    EXPECT_FALSE(config.ValueExists(L"HOTKEY", L"RUNLIST"));
}

}  // namespace
}  // namespace wq
