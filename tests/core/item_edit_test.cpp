#include "core/add_form/item_edit.h"

#include "temp_folder.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

// The list 工具 with two items; 一 has arguments and an icon that is there.
class ItemEditTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        Put("icon.ico", "x");
        icon_ = PathOf("icon.ico");
        TMyIni(File()).Update([&](IniDocument& doc) {
            doc.Write(L"工具", L"一", L"C:\\a.exe");
            doc.Write(L"工具", L"A-一", L"-x");
            doc.Write(L"工具", L"I-一", icon_);
            doc.Write(L"工具", L"Two", L"C:\\b.exe");
            return true;
        });
        model_.Fill(Row());
    }
    std::wstring File() const { return PathOf("Bar_List.ini"); }
    TPList List() const { return {L"工具", File()}; }
    ItemRow Row() const { return {L"一", L"C:\\a.exe", L"-x", icon_}; }
    Names Keys() const {
        IniKeys keys = TMyIni(File()).ReadSection(L"工具");
        return Names(keys.begin(), keys.end());
    }
    std::wstring Value(const std::wstring& key) const {
        return TMyIni(File()).ReadString(L"工具", key, L"<none>");
    }
    ItemEditSave SaveAs(const ItemRow& fields) {
        model_.MarkModified();
        return SaveItemEdit(model_, fields, List());
    }

    std::wstring icon_;
    ItemEditModel model_;
};

TEST_F(ItemEditTest, UntouchedFieldsWriteNothing) {
    const std::string before = Get("Bar_List.ini");
    ItemEditSave save = SaveItemEdit(model_, {L"改", L"C:\\new.exe", L"", L""}, List());
    EXPECT_FALSE(save.refusal);
    EXPECT_FALSE(save.saved);
    EXPECT_EQ(Get("Bar_List.ini"), before);
    // Filling again clears a touch from before.
    model_.MarkModified();
    model_.Fill(Row());
    EXPECT_FALSE(model_.Modified());
}

TEST_F(ItemEditTest, ARenameTakesArgumentsAndIconAlongAndLeavesNoOldKey) {
    ItemEditSave save = SaveAs({L"  第一  ", L"C:\\a2.exe", L"-y", icon_});
    ASSERT_FALSE(save.refusal);
    EXPECT_EQ(save.saved, (ItemRow{L"第一", L"C:\\a2.exe", L"-y", icon_}));
    EXPECT_EQ(Keys(), (Names{L"Two", L"第一", L"A-第一", L"I-第一"}));
    EXPECT_EQ(Value(L"第一"), L"C:\\a2.exe");
    EXPECT_EQ(Value(L"A-第一"), L"-y");
    EXPECT_EQ(Value(L"I-第一"), icon_);
}

// Emptied arguments lose their key; an icon file that is not there stays in
// the row but is not stored; a touch without a change rewrites the item at
// the end of its list.
TEST_F(ItemEditTest, EmptiedArgumentsAndAMissingIconLeaveNoKeys) {
    const std::wstring missing = PathOf("missing.ico");
    ItemEditSave save = SaveAs({L"一", L"C:\\a.exe", L"", missing});
    ASSERT_TRUE(save.saved);
    EXPECT_EQ(save.saved->IconFile, missing);
    EXPECT_EQ(Keys(), (Names{L"Two", L"一"}));

    model_.Fill(*save.saved);
    save = SaveAs(*save.saved);
    EXPECT_EQ(Keys(), (Names{L"Two", L"一"}));
    model_.Fill({L"Two", L"C:\\b.exe", L"", L""});
    SaveAs({L"Two", L"C:\\b.exe", L"", L""});
    EXPECT_EQ(Keys(), (Names{L"一", L"Two"}));
}

TEST_F(ItemEditTest, NamesTheStoreCannotHoldAreRefusedAndNothingIsWritten) {
    const std::string before = Get("Bar_List.ini");
    for (const wchar_t* name : {L"", L"   ", L"a=b", L"A-b", L"I-b", L";b", L" [b]"}) {
        ItemEditSave save = SaveAs({name, L"C:\\a.exe", L"-x", icon_});
        EXPECT_TRUE(save.refusal) << "name: " << testing::PrintToString(std::wstring(name));
        EXPECT_FALSE(save.saved);
    }
    EXPECT_EQ(Get("Bar_List.ini"), before);
}

// Names compare without case, as the list file's keys do: another item's
// name is refused, the item's own in other letters is a rename.
TEST_F(ItemEditTest, AnotherItemsNameIsRefusedWhateverItsCase) {
    const std::string before = Get("Bar_List.ini");
    ItemEditSave save = SaveAs({L"two", L"C:\\a.exe", L"-x", icon_});
    ASSERT_TRUE(save.refusal);
    EXPECT_NE(save.refusal->find(L"two"), std::wstring::npos) << "the message names the name";
    EXPECT_EQ(Get("Bar_List.ini"), before);

    model_.Fill({L"Two", L"C:\\b.exe", L"", L""});
    save = SaveAs({L"TWO", L"C:\\b.exe", L"", L""});
    EXPECT_FALSE(save.refusal);
    EXPECT_EQ(Keys(), (Names{L"一", L"A-一", L"I-一", L"TWO"}));
}

// The list file changed by hand while the page was open.
TEST_F(ItemEditTest, AnItemNoLongerInTheListIsNotWrittenBack) {
    TMyIni(File()).DeleteKey(L"工具", L"一");
    const std::string before = Get("Bar_List.ini");
    ItemEditSave save = SaveAs({L"一", L"C:\\a.exe", L"-x", icon_});
    ASSERT_TRUE(save.refusal);
    EXPECT_FALSE(save.saved);
    EXPECT_EQ(Get("Bar_List.ini"), before);

    std::filesystem::remove(File());
    EXPECT_TRUE(SaveAs({L"一", L"C:\\a.exe", L"", L""}).refusal);
}

// Keys that no item owns any more are not inherited by a name that takes them.
TEST_F(ItemEditTest, ARenamedItemDoesNotInheritStaleKeys) {
    TMyIni(File()).WriteString(L"工具", L"A-新", L"--stale");
    TMyIni(File()).WriteString(L"工具", L"I-新", icon_);
    SaveAs({L"新", L"C:\\a.exe", L"", L""});
    EXPECT_EQ(Keys(), (Names{L"Two", L"新"}));
}

TEST_F(ItemEditTest, LongNamesAndTargetsAreKeptWhole) {
    const std::wstring name(600, L'名');
    const std::wstring target = L"C:\\" + std::wstring(600, L'p') + L".exe";
    ItemEditSave save = SaveAs({name, target, L"-x", icon_});
    ASSERT_TRUE(save.saved);
    EXPECT_EQ(Value(name), target);
    EXPECT_EQ(Value(L"A-" + name), L"-x");
}

}  // namespace
}  // namespace wq
