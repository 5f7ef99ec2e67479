/*
 * Tests ButtonsBarLayout, which stacks sections as a header row of height kHeader followed, when a
 * section is expanded, by one kEntry-high row per entry. It maps pixel heights to places and back.
 * A place is a section and an entry index, with -1 for the header row and a default place meaning
 * none. The layout also keeps a selected entry and section, a keyboard focus and a scroll offset
 * clamped to the content, and the tests check how deleting, clearing and expanding move those.
 */
#include "core/views/buttons_bar_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace wq {
namespace {

constexpr int kHeader = 24;
constexpr int kEntry = 60;

// Sections "A" (2 entries), "B" (none) and "C" (3 entries).
ButtonsBarLayout ThreeSections() {
    ButtonsBarLayout layout(kHeader, kEntry);
    int counts[] = {2, 0, 3};
    for (int s = 0; s < 3; ++s) {
        layout.AddSection(std::wstring(1, L'A' + s));
        for (int e = 0; e < counts[s]; ++e)
            layout.AddEntry(s, {L"e" + std::to_wstring(e), L"hint", e});
    }
    return layout;
}

TEST(ButtonsBarLayoutTest, PlacesRowsOfOpenSectionsBelowTheirHeaders) {
    ButtonsBarLayout layout = ThreeSections();
    EXPECT_EQ(layout.ContentHeight(), 3 * kHeader);
    EXPECT_EQ(layout.PlaceAt(kHeader + 5), (BarPlace{1, -1}));

    layout.SetExpanded(0, true);
    layout.SetExpanded(2, true);
    // With A and C open the rows run as follows: A's header at 0..23, A's entries at 24..83 and
    // 84..143, B's header at 144, C's header at 168, and C's entries from 192 to 371. That makes
    // the content 372 high.
    EXPECT_EQ(layout.ContentHeight(), 3 * kHeader + 5 * kEntry);
    struct Case {
        int y;
        BarPlace place;
    } cases[] = {
        {-1, {}},
        {0, {0, -1}},
        {kHeader - 1, {0, -1}},
        {kHeader, {0, 0}},
        {kHeader + kEntry, {0, 1}},
        {kHeader + 2 * kEntry, {1, -1}},
        {2 * kHeader + 2 * kEntry, {2, -1}},
        {3 * kHeader + 2 * kEntry + 2 * kEntry + 59, {2, 2}},
        {3 * kHeader + 5 * kEntry, {}},
    };
    // Each place found must have a row that spans the height it was found at; -1 and 372 lie
    // outside the content and give no place.
    for (const Case& c : cases) {
        EXPECT_EQ(layout.PlaceAt(c.y), c.place) << c.y;
        if (c.place.IsNone()) continue;
        std::optional<BarRow> row = layout.RowOf(c.place);
        ASSERT_TRUE(row) << c.y;
        EXPECT_LE(row->Top, c.y);
        EXPECT_GT(row->Top + row->Height, c.y);
    }
    // Closing A hides its entries, so {0,1} has no row and y 24 now lands on B's header.
    layout.SetExpanded(0, false);
    EXPECT_EQ(layout.RowOf({0, 1}), std::nullopt);
    EXPECT_EQ(layout.PlaceAt(kHeader), (BarPlace{1, -1}));
}

TEST(ButtonsBarLayoutTest, ListsOnlyTheRowsThatMeetTheView) {
    ButtonsBarLayout layout = ThreeSections();
    layout.SetExpanded(0, true);
    layout.SetExpanded(2, true);
    // From the middle of entry 0,1 to the first pixel of entry 2,0.
    std::vector<BarRow> rows =
        layout.RowsBetween(kHeader + kEntry + 10, 3 * kHeader + 2 * kEntry + 1);
    // A row is listed if any of its pixels lies in the range, with the end excluded. 94 falls
    // inside entry 0,1 and 193 takes the first pixel, 192, of entry 2,0. A range from 0 to 24
    // gives only A's header.
    std::vector<BarRow> expected = {
        {{0, 1}, kHeader + kEntry, kEntry},
        {{1, -1}, kHeader + 2 * kEntry, kHeader},
        {{2, -1}, 2 * kHeader + 2 * kEntry, kHeader},
        {{2, 0}, 3 * kHeader + 2 * kEntry, kEntry},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(layout.RowsBetween(0, kHeader), (std::vector<BarRow>{{{0, -1}, 0, kHeader}}));
    EXPECT_TRUE(layout.RowsBetween(0, 0).empty());
}

TEST(ButtonsBarLayoutTest, KeyboardStepsVisitEveryShownRowAndStopAtTheEnds) {
    ButtonsBarLayout layout = ThreeSections();
    layout.SetExpanded(0, true);
    layout.SetExpanded(2, true);
    std::vector<BarPlace> down = {{0, -1}, {0, 0}, {0, 1}, {1, -1},
                                  {2, -1}, {2, 0}, {2, 1}, {2, 2}};

    // From no place, a step down gives the first row; the eight places in down are every shown row
    // in top-down order.
    BarPlace place = layout.Neighbour({}, +1);
    std::vector<BarPlace> walked = {place};
    for (size_t i = 1; i < down.size(); ++i) walked.push_back(place = layout.Neighbour(place, +1));
    EXPECT_EQ(walked, down);
    // At either end a step returns the same place rather than wrapping around.
    EXPECT_EQ(layout.Neighbour(place, +1), place);
    EXPECT_EQ(layout.LastPlace(), place);
    for (size_t i = down.size() - 1; i > 0; --i) {
        place = layout.Neighbour(place, -1);
        EXPECT_EQ(place, down[i - 1]);
    }
    EXPECT_EQ(layout.Neighbour(place, -1), place);

    // A closed section is passed by its header alone.
    layout.SetExpanded(0, false);
    EXPECT_EQ(layout.Neighbour({1, -1}, -1), (BarPlace{0, -1}));
    EXPECT_EQ(layout.Neighbour({0, -1}, +1), (BarPlace{1, -1}));
    // An empty layout has no first row, so the step gives no place.
    EXPECT_EQ(ButtonsBarLayout(kHeader, kEntry).Neighbour({}, +1), BarPlace{});
}

TEST(ButtonsBarLayoutTest, DeletingKeepsSelectionAndFocusOnTheSameEntries) {
    struct Case {
        BarPlace before;
        int deleted;
        BarPlace selectedAfter;
        BarPlace focusAfter;
    } cases[] = {
        {{2, 2}, 0, {2, 1}, {2, 1}},  // moves up with its entry
        {{2, 0}, 2, {2, 0}, {2, 0}},  // unaffected
        {{2, 1}, 1, {}, {2, 1}},      // gone; the focus takes the next entry
        {{2, 2}, 2, {}, {2, 1}},      // gone; the last entry takes the focus
        {{0, 1}, 1, {0, 1}, {0, 1}},  // another section
    };
    for (const Case& c : cases) {
        // Each case uses a fresh layout with the selected entry's section opened, then deletes the
        // given entry of section C.
        ButtonsBarLayout layout = ThreeSections();
        layout.SetExpanded(c.before.Section, true);
        layout.SelectEntry(c.before);
        layout.DeleteEntry(2, c.deleted);
        EXPECT_EQ(layout.SelectedEntry(), c.selectedAfter) << c.before.Entry << " " << c.deleted;
        EXPECT_EQ(layout.Focus(), c.focusAfter) << c.before.Entry << " " << c.deleted;
    }

    ButtonsBarLayout layout = ThreeSections();
    layout.SelectEntry({0, 0});
    // Once both of A's entries are deleted, no entry remains and the focus falls back to A's
    // header.
    layout.DeleteEntry(0, 1);
    layout.DeleteEntry(0, 0);
    EXPECT_EQ(layout.Focus(), (BarPlace{0, -1}));
    EXPECT_EQ(layout.Sections()[0].Entries.size(), 0u);

    layout.SelectEntry({2, 1});
    layout.ClearEntries(2);
    EXPECT_EQ(layout.SelectedEntry(), BarPlace{});
    EXPECT_EQ(layout.Focus(), (BarPlace{2, -1}));

    // Section C is empty after ClearEntries, section 3 does not exist and B has no entries, so
    // each of these calls throws.
    EXPECT_THROW(layout.DeleteEntry(2, 0), std::out_of_range);
    EXPECT_THROW(layout.AddEntry(3, {}), std::out_of_range);
    EXPECT_THROW(layout.SelectEntry({1, 0}), std::out_of_range);
}

TEST(ButtonsBarLayoutTest, ScrollingStaysInsideTheContent) {
    ButtonsBarLayout layout = ThreeSections();
    layout.SetViewHeight(100);
    layout.ScrollTo(50);
    // The content of 72 fits in a view of 100, so any scroll is clamped to 0.
    EXPECT_EQ(layout.ScrollTop(), 0);  // everything fits

    layout.SetExpanded(2, true);  // content 72 + 180
    layout.ScrollIntoView({2, 2});
    // Row 2,2 ends at 252, so bottom-aligning it gives a top of 252 - 100 = 152.
    EXPECT_EQ(layout.ScrollTop(), 3 * kHeader + 3 * kEntry - 100);
    layout.ScrollIntoView({0, -1});
    EXPECT_EQ(layout.ScrollTop(), 0);

    layout.ScrollTo(1000);
    EXPECT_EQ(layout.ScrollTop(), layout.ContentHeight() - 100);
    layout.SetExpanded(2, false);
    // Collapsing C shrinks the content to 72, so the offset clamps back to 0.
    EXPECT_EQ(layout.ScrollTop(), 0);

    layout.ToggleSection(0);
    EXPECT_TRUE(layout.Sections()[0].Expanded);
    EXPECT_EQ(layout.SelectedSection(), 0);
    layout.ToggleSection(0);
    EXPECT_FALSE(layout.Sections()[0].Expanded);

    layout.SelectSection(2);
    EXPECT_TRUE(layout.Sections()[2].Expanded);
    EXPECT_EQ(layout.SelectedSection(), 2);
    EXPECT_EQ(layout.Focus(), (BarPlace{2, -1}));
    // Selecting C opens it and scrolls its header, at 48, to the top; the maximum offset is 152
    // here, so no clamping applies.
    EXPECT_EQ(layout.ScrollTop(), 2 * kHeader);

    layout.Clear();
    EXPECT_EQ(layout.ContentHeight(), 0);
    EXPECT_EQ(layout.SelectedSection(), -1);
    EXPECT_EQ(layout.ScrollTop(), 0);
}

TEST(ButtonsBarLayoutTest, HoldsMoreThan256EntriesAndSections) {
    ButtonsBarLayout layout(kHeader, kEntry);
    for (int s = 0; s < 300; ++s) layout.AddSection(L"bar");
    for (int e = 0; e < 1000; ++e) layout.AddEntry(299, {L"list", L"", -1});
    layout.SetExpanded(299, true);
    // The height 300*24 + 999*60 is the top of the last entry of the last section, so indices past
    // 255 come back unchanged.
    EXPECT_EQ(layout.PlaceAt(300 * kHeader + 999 * kEntry), (BarPlace{299, 999}));
    EXPECT_EQ(layout.LastPlace(), (BarPlace{299, 999}));
}

}  // namespace
}  // namespace wq
