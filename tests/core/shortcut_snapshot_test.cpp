/*
 * Tests shortcut-name matching and ShortcutSnapshot. The snapshot remembers the last listing and,
 * from each new listing, reports in listing order only the .lnk names it did not hold, comparing
 * names without regard to case.
 */
#include "core/desktop/shortcut_snapshot.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

TEST(ShortcutSnapshot, ShortcutNamesEndInLnkInAnyCase) {
    EXPECT_TRUE(IsShortcutFileName(L"Game.lnk"));
    EXPECT_TRUE(IsShortcutFileName(L"GAME.LNK"));
    EXPECT_TRUE(IsShortcutFileName(L"游戏.v2.Lnk"));
    EXPECT_FALSE(IsShortcutFileName(L"Site.url"));
    EXPECT_FALSE(IsShortcutFileName(L"notes.lnk.txt"));
    // The extension needs its dot, so a bare "lnk" is not a shortcut name.
    EXPECT_FALSE(IsShortcutFileName(L"lnk"));
}

TEST(ShortcutSnapshot, ReportsOnlyShortcutsThatAppearedSinceTheLastListing) {
    ShortcutSnapshot snapshot(Names{L"old.lnk", L"readme.txt"});

    EXPECT_EQ(snapshot.TakeNew(Names{L"old.lnk", L"readme.txt"}), Names{});
    EXPECT_EQ(snapshot.TakeNew(Names{L"old.lnk", L"b.LNK", L"a.lnk", L"web.url", L"x.txt"}),
              (Names{L"b.LNK", L"a.lnk"}));
    // Already reported: not again, also when only its letter case changed.
    EXPECT_EQ(snapshot.TakeNew(Names{L"OLD.lnk", L"b.lnk", L"a.lnk"}), Names{});
}

TEST(ShortcutSnapshot, AShortcutDeletedAndCreatedAgainIsNewAgain) {
    ShortcutSnapshot snapshot(Names{L"app.lnk"});
    // A listing without app.lnk drops it from the snapshot, so its return is reported as new.
    EXPECT_EQ(snapshot.TakeNew(Names{}), Names{});
    EXPECT_EQ(snapshot.TakeNew(Names{L"app.lnk"}), Names{L"app.lnk"});
}

}  // namespace
}  // namespace wq
