/*
 * TabsModel keeps tab names in insertion order and answers lookups with exact, case-sensitive
 * matches. DeleteHeader removes the leftmost match and returns its index, or nullopt when no name
 * matches, including on an empty model.
 */
#include "core/views/tabs_model.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

TEST(TabsModelTest, FindsAndDeletesExactNamesLeftmostFirst) {
    TabsModel tabs;
    EXPECT_FALSE(tabs.IsExistsHeader(L"Mail"));
    EXPECT_EQ(tabs.DeleteHeader(L"Mail"), std::nullopt);

    for (const wchar_t* name : {L"Mail", L"Code", L"Mail", L"Games"}) tabs.Append(name);
    EXPECT_TRUE(tabs.IsExistsHeader(L"Code"));
    EXPECT_FALSE(tabs.IsExistsHeader(L"code"));
    EXPECT_EQ(tabs.DeleteHeader(L"mail"), std::nullopt);
    // Removing "Mail" at index 0 shifts the second "Mail" to index 1, which the next delete
    // returns.
    EXPECT_EQ(tabs.DeleteHeader(L"Mail"), 0u);
    EXPECT_EQ(tabs.Names(), (Names{L"Code", L"Mail", L"Games"}));
    EXPECT_EQ(tabs.DeleteHeader(L"Mail"), 1u);
    EXPECT_EQ(tabs.Names(), (Names{L"Code", L"Games"}));

    tabs.Clear();
    EXPECT_TRUE(tabs.Names().empty());
}

// With 300 tabs, "List 280" is still found at index 280, and one deletion leaves 299.
TEST(TabsModelTest, HoldsMoreThan256Tabs) {
    TabsModel tabs;
    for (int i = 0; i < 300; ++i) tabs.Append(L"List " + std::to_wstring(i));
    EXPECT_TRUE(tabs.IsExistsHeader(L"List 299"));
    EXPECT_EQ(tabs.DeleteHeader(L"List 280"), 280u);
    EXPECT_EQ(tabs.Names().size(), 299u);
}

}  // namespace
}  // namespace wq
