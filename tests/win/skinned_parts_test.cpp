// The parts that would otherwise take the system's colours wear the current
// look: the dialogs' page bodies and page buttons, the tabs and the item
// list's selection. Each is drawn into a bitmap of its own and read back.
#include <gtest/gtest.h>

#include <string>

#include "build_path.h"
#include "core/skin/skin_file.h"
#include "recording_report.h"
#include "ui/item_list_view.h"
#include "ui/settings/page_buttons.h"
#include "ui/skin_engine.h"
#include "ui/tabs_header.h"

namespace wq::ui {
namespace {

// The canvas size is also the custom-draw rectangle, so a part's drawing covers the whole bitmap.
constexpr int kWidth = 80;
constexpr int kHeight = 24;

// A memory DC with a bitmap to draw into and read back.
class Canvas {
  public:
    // Members are set up in declaration order: the DC, then the 32-bit bitmap, then that bitmap is
    // selected, keeping the DC's original object.
    Canvas()
        : dc_(CreateCompatibleDC(nullptr)),
          bitmap_(CreateBitmap(kWidth, kHeight, 1, 32, nullptr)),
          old_(SelectObject(dc_, bitmap_)) {}
    // The original object is put back before the bitmap is deleted, since the bitmap must not be
    // selected into a DC when it is deleted.
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

class SkinnedPartsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skin unlike the built-in look means each colour match comes from the skin and not from
        // a default.
        ASSERT_TRUE(ApplySkinFile(BuildPath(WQ_BUILT_SKINS) + L"\\BlackBrilliant.skn"));
        ASSERT_NE(CurrentLook(), skin::BuiltInLook());
        parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(parent_);
        ApplyLook(skin::BuiltInLook());
    }
    // The notification covers the whole canvas, and idFrom is the control's own ID, as a real one
    // would carry.
    static NMCUSTOMDRAW DrawOf(HWND control, DWORD stage, HDC dc, UINT state = 0) {
        NMCUSTOMDRAW draw{};
        draw.hdr = {control, static_cast<UINT_PTR>(GetDlgCtrlID(control)),
                    static_cast<UINT>(NM_CUSTOMDRAW)};
        draw.dwDrawStage = stage;
        draw.hdc = dc;
        draw.rc = {0, 0, kWidth, kHeight};
        draw.uItemState = state;
        return draw;
    }
    static const skin::Look& Look() { return CurrentLook(); }

    RecordingReport errors_;
    HWND parent_ = nullptr;
};

TEST_F(SkinnedPartsTest, PageBodyAndPageButtonsWearTheLook) {
    PageButtons buttons(errors_, [](int) {});
    ASSERT_TRUE(buttons.Create(parent_));
    buttons.ShowChosen(1);

    Canvas body;
    // WM_CTLCOLORSTATIC sent for a button sets the DC's background and text colours to the page's.
    SendMessageW(buttons.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(body.Dc()),
                 reinterpret_cast<LPARAM>(buttons.ButtonOf(0)));
    EXPECT_EQ(GetBkColor(body.Dc()), ColorOf(Look().page));
    EXPECT_EQ(GetTextColor(body.Dc()), ColorOf(Look().pageText));

    struct Case {
        int page;
        UINT state;
        skin::Rgb face;
    };
    // Page 1 is the chosen one: it keeps its face when hot, while an unchosen page shows the hot
    // face when hot or pressed.
    const Case cases[] = {
        {0, 0, Look().pageButton},
        {0, CDIS_HOT, Look().pageButtonHot},
        {0, CDIS_SELECTED, Look().pageButtonHot},
        {1, 0, Look().pageButtonChosen},
        {1, CDIS_HOT, Look().pageButtonChosen},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << "page " << each.page << " state " << each.state);
        Canvas canvas;
        NMCUSTOMDRAW draw = DrawOf(buttons.ButtonOf(each.page), CDDS_PREPAINT, canvas.Dc(), each.state);
        EXPECT_EQ(SendMessageW(buttons.Handle(), WM_NOTIFY, draw.hdr.idFrom,
                               reinterpret_cast<LPARAM>(&draw)),
                  CDRF_SKIPDEFAULT);
        // The point (3, 3) lies inside the face and (0, 0) on the border; the border is checked
        // only for unchosen buttons.
        EXPECT_EQ(canvas.At(3, 3), ColorOf(each.face));
        if (each.page != 1) {
            EXPECT_EQ(canvas.At(0, 0), ColorOf(Look().pageButtonLine));
        }
    }
    // Nothing was reported to the user while drawing.
    EXPECT_TRUE(errors_.shown.empty());
}

TEST_F(SkinnedPartsTest, TabsAreDrawnLikeTheBand) {
    TabsHeader tabs;
    ASSERT_TRUE(tabs.Create(parent_, 7));
    tabs.Append(L"常用");

    Canvas strip;
    NMCUSTOMDRAW whole = DrawOf(tabs.Handle(), CDDS_PREPAINT, strip.Dc());
    // The whole-control stage asks for a notification for each tab and one after painting.
    EXPECT_EQ(tabs.OnCustomDraw(whole), CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT);

    const std::pair<UINT, skin::Rgb> cases[] = {
        {0, Look().band}, {CDIS_HOT, Look().bandHot}, {CDIS_SELECTED, Look().bandPressed}};
    for (const auto& [state, face] : cases) {
        SCOPED_TRACE(state);
        Canvas canvas;
        NMCUSTOMDRAW draw = DrawOf(tabs.Handle(), CDDS_ITEMPREPAINT, canvas.Dc(), state);
        EXPECT_EQ(tabs.OnCustomDraw(draw), CDRF_SKIPDEFAULT);
        EXPECT_EQ(canvas.At(3, 3), ColorOf(face));
        // Every tab state draws the same border line at the corner.
        EXPECT_EQ(canvas.At(0, 0), ColorOf(Look().bandLine));
    }
}

TEST_F(SkinnedPartsTest, SelectedRowsTakeTheSelectionColours) {
    ItemListView view(errors_, {});
    ASSERT_TRUE(view.Create(parent_, 8));
    ListRow row;
    row.imageIndex = 0;
    view.Append({row, row});
    ListView_SetItemState(view.Handle(), 1, LVIS_SELECTED, LVIS_SELECTED);

    NMLVCUSTOMDRAW draw{};
    // The prepaint stage only decides what follows and draws nothing, so no DC is needed.
    draw.nmcd = DrawOf(view.Handle(), CDDS_PREPAINT, nullptr);
    EXPECT_EQ(view.OnCustomDraw(draw), CDRF_NOTIFYITEMDRAW);

    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.nmcd.dwItemSpec = 0;
    // CLR_DEFAULT marks the colours, so a change by the handler shows.
    draw.clrText = draw.clrTextBk = CLR_DEFAULT;
    EXPECT_EQ(view.OnCustomDraw(draw), CDRF_DODEFAULT);
    EXPECT_EQ(draw.clrTextBk, CLR_DEFAULT) << "an unselected row keeps the list's colours";

    draw.nmcd.dwItemSpec = 1;
    draw.nmcd.uItemState = CDIS_SELECTED | CDIS_FOCUS;
    // CDRF_NEWFONT makes the list draw the row with the colours just set.
    EXPECT_EQ(view.OnCustomDraw(draw), CDRF_NEWFONT);
    EXPECT_EQ(draw.clrText, ColorOf(Look().listSelectionText));
    EXPECT_EQ(draw.clrTextBk, ColorOf(Look().listSelection));
    // CDIS_SELECTED is cleared and only the focus bit is left.
    EXPECT_EQ(draw.nmcd.uItemState, static_cast<UINT>(CDIS_FOCUS))
        << "the system's highlight is not drawn over it";
}

}  // namespace
}  // namespace wq::ui
