#include "core/views/item_tools.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

TEST(ItemTools, WhichTargetsTheSendToMenuAndTheIconExtractionTake) {
    struct Case {
        const wchar_t* target;
        bool sendTo;
        bool icons;
    } cases[] = {
        {L"C:\\Tools\\edit.exe", true, true},
        {L"C:\\Tools\\EDIT.Exe", true, true},
        {L"C:\\Windows\\shell32.dll", false, true},
        {L"  C:\\Tools\\edit.exe  ", false, true},  // SendTo looks at the untrimmed text
        {L"C:\\Tools.exe\\readme", false, false},   // a dot of a folder is no extension
        {L"C:\\Tools\\edit.exe.txt", false, false},
        {L"https://wq.example/a.exe?x", false, false},
        {L"C:\\Tools", false, false},
        {L"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSendToProgram(c.target), c.sendTo) << c.target;
        EXPECT_EQ(HoldsIcons(c.target), c.icons) << c.target;
    }
}

TEST(ItemTools, ExplorerGetsThePathQuotedWhateverItHolds) {
    EXPECT_EQ(ExplorerSelectParameters(L"C:\\a b\\c,d.exe"), L"/n,/select,\"C:\\a b\\c,d.exe\"");
    EXPECT_EQ(ExplorerSelectParameters(L"C:\\x.exe"), L"/n,/select,\"C:\\x.exe\"");
}

}  // namespace
}  // namespace wq
