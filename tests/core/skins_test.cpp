/*
 * Checks that there are 16 skin names and what the first and last are. SkinNameOf keeps the file
 * name without its ".skn" ending and gives an empty name for any other ending or empty input. File
 * and preview paths are built from a program folder that ends in a backslash.
 */
#include "core/settings/skins.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

TEST(SkinsTest, TheStoredSkinFileNamesItsSkin) {
    EXPECT_EQ(SkinNames().size(), 16u);
    EXPECT_EQ(SkinNames().front(), L"2010Black_Aero");
    EXPECT_EQ(SkinNames().back(), L"VisionEx");
    struct Case {
        const wchar_t* stored;
        const wchar_t* name;
    } cases[] = {
        {L"D:\\Wq\\Skins\\ipx.skn", L"ipx"},
        {L"Laconic.skn", L"Laconic"},
        {L"D:\\Wq.d\\Skins\\x.sk", L""},  // the file name, not the path, is cut
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(SkinNameOf(c.stored), c.name) << c.stored;
    EXPECT_EQ(SkinFileOf(L"D:\\Wq\\", L"ipx"), L"D:\\Wq\\Skins\\ipx.skn");
    EXPECT_EQ(SkinPreviewOf(L"D:\\Wq\\", L"ipx"), L"D:\\Wq\\Images\\SKINIMG\\ipx.jpg");
}

}  // namespace
}  // namespace wq
