// The item list view on a window of its own: what a new batch of rows leaves
// to paint, and row images that arrive from the icon thread.
#include "ui/item_list_view.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "message_pump.h"
#include "platform/com_apartment.h"
#include "platform/process.h"
#include "recording_report.h"

namespace wq::ui {
namespace {

// The parent's part of a virtual view: its rows' texts and images.
LRESULT CALLBACK AnswerDispInfo(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR, DWORD_PTR view) {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == LVN_GETDISPINFOW)
        return reinterpret_cast<ItemListView*>(view)->OnGetDispInfo(
            *reinterpret_cast<NMLVDISPINFOW*>(lParam));
    return DefSubclassProc(window, message, wParam, lParam);
}

ListRow Row(const std::wstring& target) {
    ListRow row;
    row.item.Name = L"行";
    row.item.Target = target;
    return row;
}

class ItemListViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        ASSERT_TRUE(view_.Create(parent_, 8));
        MoveWindow(view_.Handle(), 0, 0, 400, 300, TRUE);
        SetWindowSubclass(parent_, AnswerDispInfo, 1, reinterpret_cast<DWORD_PTR>(&view_));
    }
    void TearDown() override {
        RemoveWindowSubclass(parent_, AnswerDispInfo, 1);
        DestroyWindow(parent_);
    }
    // What the view has left to paint, as a box; empty when nothing.
    RECT WaitingBox() const {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        RECT box{};
        if (GetUpdateRgn(view_.Handle(), region, FALSE) != NULLREGION) GetRgnBox(region, &box);
        DeleteObject(region);
        return box;
    }
    int AskedImage(int row) const {
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ListView_GetItem(view_.Handle(), &item);
        return item.iImage;
    }

    ComApartment com_;
    RecordingReport errors_;
    ItemListView view_{errors_, {}};
    HWND parent_ = nullptr;
};

TEST_F(ItemListViewTest, RowsAddedOutOfSightLeaveOnlyWhatWaitedToBePainted) {
    view_.Append(std::vector<ListRow>(300, Row(L"C:\\a.exe")));
    RECT painted = WaitingBox();
    EXPECT_TRUE(IsRectEmpty(&painted)) << "rows in sight are painted at once";

    RECT corner{0, 0, 10, 10};
    InvalidateRect(view_.Handle(), &corner, FALSE);
    view_.Append(std::vector<ListRow>(100, Row(L"C:\\b.exe")));
    RECT box = WaitingBox();
    EXPECT_TRUE(EqualRect(&box, &corner))
        << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    EXPECT_EQ(view_.Count(), 400u);
    EXPECT_EQ(ListView_GetItemCount(view_.Handle()), 400);
}

// A row is drawn without an image until its lookup answers; an answer for a
// row that was replaced meanwhile is dropped and the new row asks again.
TEST_F(ItemListViewTest, ImagesComeFromTheIconThreadAndSkipReplacedRows) {
    const std::wstring folder = ProgramFolder();
    const std::wstring missing = folder + L"missing\\nothing.exe";
    const std::wstring error = folder + L"no-error.ico";
    view_.SetItemIcons(std::make_shared<ItemIcons>(L"", error));
    ItemIcons expected(L"", error);
    const int folderImage = expected.IndexOf(folder, L"", L"");
    const int missingImage = expected.IndexOf(missing, L"", L"");
    ASSERT_NE(folderImage, missingImage);

    view_.Append({Row(folder), Row(folder)});
    EXPECT_EQ(AskedImage(0), I_IMAGENONE);
    EXPECT_EQ(AskedImage(1), I_IMAGENONE);
    view_.Replace(0, Row(missing));  // before the first answers are handed over
    EXPECT_TRUE(PumpUntil([&] { return AskedImage(1) == folderImage; }));
    EXPECT_TRUE(PumpUntil([&] { return AskedImage(0) == missingImage; }));
    PumpFor(200);
    EXPECT_EQ(AskedImage(0), missingImage);
    EXPECT_EQ(view_.Row(0).imageIndex, missingImage);
    EXPECT_TRUE(errors_.shown.empty());
}

}  // namespace
}  // namespace wq::ui
