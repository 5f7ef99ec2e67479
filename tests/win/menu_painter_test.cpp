// Pop-up menus in the look's colours: dressing the program's menus keeps
// every caption readable, entries are drawn from the state the menu holds at
// draw time, sizes follow the DPI, mnemonics still choose entries, and the
// menu bar and the dialog pages hand their pop-ups' messages to the painter.
#include "ui/menu_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/skin/look.h"
#include "core/text/unicode.h"
#include "ui/dialog_page.h"
#include "ui/menu_bar.h"
#include "ui/settings/setting_form_ids.h"
#include "ui/skin_engine.h"
#include "ui/zr_form_ids.h"

namespace wq::ui {
namespace {

// The baseline DPI: SizesFollowTheDpi compares it with 144, one and a half times as much, so every
// scaled length should grow by 3/2.
constexpr Dpi k96{96};

// Colours no skin uses, so that every pixel tells which one drew it.
skin::Look ProbeLook() {
    // Starts from the built-in look so every other field keeps a working value; only the six menu
    // colours change, each distinct from the others, so a pixel shows whether text, hot text,
    // disabled text, background or the separator line drew it.
    skin::Look look = skin::BuiltInLook();
    look.menu = 0x102030;
    look.menuText = 0xE0D0C0;
    look.menuHot = 0x305070;
    look.menuHotText = 0xF0F0A0;
    look.menuTextDisabled = 0x808040;
    look.menuLine = 0x40C040;
    return look;
}

// A 32-bit top-down bitmap in a memory DC, read back pixel by pixel.
class Canvas {
  public:
    // The negative height makes the DIB top-down, so row y begins at bits_[y * width_]; with 32
    // bits and BI_RGB each pixel is one uint32_t.
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // CreateDIBSection returns the pixel memory through bits_, which At reads directly instead
        // of going through GetPixel.
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_),
                                   nullptr, 0);
        dc_ = CreateCompatibleDC(nullptr);
        // The previous object is kept so the destructor can select it back first, since GDI will
        // not delete a bitmap still selected into a DC.
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC Dc() const { return dc_; }
    skin::Rgb At(int x, int y) const {
        // Flushes GDI's batched drawing so the bits read below include it; the top byte is masked
        // off so only the 24 colour bits are compared with skin::Rgb.
        GdiFlush();
        return bits_[y * width_ + x] & 0xFFFFFF;
    }
    // Whether any pixel of the rectangle is exactly `color`.
    bool Has(skin::Rgb color, const RECT& area) const {
        // Scans row by row and stops at the first match; an empty rectangle returns false without
        // reading any pixel.
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (At(x, y) == color) return true;
        return false;
    }

  private:
    int width_;
    int height_;
    HBITMAP bitmap_ = nullptr;
    uint32_t* bits_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// What the system hands the owner about the entry at `position`.
struct EntryIds {
    // For an entry that opens a sub-menu this is the sub-menu handle cut to a UINT, as IdsOf
    // builds it; for other entries it is the command id.
    UINT id;
    ULONG_PTR data;
};

EntryIds IdsOf(HMENU menu, UINT position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
    GetMenuItemInfoW(menu, position, TRUE, &info);
    // Windows reports a sub-menu entry's itemID as its HMENU in WM_MEASUREITEM and WM_DRAWITEM;
    // mirroring that lets the painter be asked about an entry exactly as the system would ask.
    UINT id =
        info.hSubMenu ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.hSubMenu)) : info.wID;
    return {id, info.dwItemData};
}

SIZE Measure(const MenuPainter& painter, Dpi dpi, HMENU menu, UINT position) {
    EntryIds ids = IdsOf(menu, position);
    // Width and height start at zero and are filled only by OnMeasureItem, which must report the
    // entry as its own.
    MEASUREITEMSTRUCT item{ODT_MENU, 0, ids.id, 0, 0, ids.data};
    EXPECT_TRUE(painter.OnMeasureItem(dpi, item));
    return {static_cast<LONG>(item.itemWidth), static_cast<LONG>(item.itemHeight)};
}

// Draws the entry as the system would, at the top left of the canvas.
RECT Draw(const MenuPainter& painter, Dpi dpi, HMENU menu, UINT position, UINT itemState,
          const Canvas& canvas) {
    SIZE size = Measure(painter, dpi, menu, position);
    EntryIds ids = IdsOf(menu, position);
    // The rectangle is 40 scaled pixels wider than the entry asked for, so right-aligned parts are
    // checked against area.right and the background sampled beyond the caption.
    RECT area{0, 0, size.cx + dpi.Scale(40), size.cy};
    // For ODT_MENU the hwndItem field carries the menu handle, so the painter can read the entry's
    // current state from the menu.
    DRAWITEMSTRUCT item{ODT_MENU,       0,         ids.id,
                        ODA_DRAWENTIRE, itemState, reinterpret_cast<HWND>(menu),
                        canvas.Dc(),    area,      ids.data};
    EXPECT_TRUE(painter.OnDrawItem(dpi, item));
    return area;
}

std::wstring CaptionAt(HMENU menu, UINT position) {
    wchar_t caption[256] = {};
    // The caption comes back as stored, with its '&' and tab text, so Collect compares the text
    // itself before and after dressing.
    GetMenuStringW(menu, position, caption, 256, MF_BYPOSITION);
    return caption;
}

// Every entry of the menu and its sub-menus: caption, and whether it is a
// separator or opens a sub-menu.
void Collect(HMENU menu, std::vector<std::wstring>& entries) {
    // Depth first, each entry before its sub-menu's entries, so a caption moved to another level
    // or lost at any depth changes the list.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        auto position = static_cast<UINT>(i);
        UINT state = GetMenuState(menu, position, MF_BYPOSITION);
        entries.push_back(CaptionAt(menu, position) + (state & MF_SEPARATOR ? L"|sep" : L"") +
                          (GetSubMenu(menu, i) ? L"|sub" : L""));
        if (HMENU sub = GetSubMenu(menu, i)) Collect(sub, entries);
    }
}

// Fails on the first entry, at any depth, whose type lacks MFT_OWNERDRAW.
bool EveryEntryOwnerDrawn(HMENU menu) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        if (!(info.fType & MFT_OWNERDRAW)) return false;
        if (info.hSubMenu && !EveryEntryOwnerDrawn(info.hSubMenu)) return false;
    }
    return true;
}

class MenuPainterTest : public ::testing::Test {
  protected:
    // The probe colours become the current look before any menu is dressed or drawn, and TearDown
    // puts the built-in look back so that later tests never paint with them.
    void SetUp() override {
        ApplyLook(ProbeLook());
        menu_ = CreatePopupMenu();
        sub_ = CreatePopupMenu();
        AppendMenuW(sub_, MF_STRING, 20, L"在线留言");
        // Tests address entries by position: 0 is a plain entry, 1 a separator, 2 opens sub_, 3
        // carries a key after the tab.
        AppendMenuW(menu_, MF_STRING, 10, L"隐藏");
        AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(sub_), L"帮助...");
        AppendMenuW(menu_, MF_STRING, 11, L"退出\tCtrl+Q");
        MenuPainter::Dress(menu_);
    }
    void TearDown() override {
        // DestroyMenu also destroys sub_, which is attached to menu_ as its pop-up.
        DestroyMenu(menu_);
        ApplyLook(skin::BuiltInLook());
    }

    // The same colours SetUp applied, kept here to name what each test expects.
    const skin::Look look_ = ProbeLook();
    MenuPainter painter_;
    HMENU menu_ = nullptr;
    HMENU sub_ = nullptr;
};

TEST_F(MenuPainterTest, DressedMenusOfTheProgramKeepEveryCaption) {
    // Each menu is loaded fresh from the resources, dressed once and destroyed, so no menu is
    // dressed twice.
    for (int resource : {IDR_MAIN_MENU, IDR_TRAY_POP, IDR_CONL_POP, IDR_BUTTON_BAR_POP,
                         IDR_ADD_POPUP_MENU, IDR_FILE_LIST_POP}) {
        SCOPED_TRACE(resource);
        HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource));
        ASSERT_NE(menu, nullptr);
        std::vector<std::wstring> before;
        Collect(menu, before);
        MenuPainter::Dress(menu);
        std::vector<std::wstring> after;
        Collect(menu, after);
        EXPECT_EQ(after, before);
        EXPECT_TRUE(EveryEntryOwnerDrawn(menu));
        DestroyMenu(menu);
    }
}

TEST_F(MenuPainterTest, ACaptionChangedAfterDressingIsReadAndStillDrawnByThePainter) {
    MENUITEMINFOW caption{};
    caption.cbSize = sizeof(caption);
    caption.fMask = MIIM_STRING;
    // FALSE addresses the entry by command id, so this is entry 10 at position 0.
    caption.dwTypeData = const_cast<wchar_t*>(L"显示窗口和更长的说明");
    SetMenuItemInfoW(menu_, 10, FALSE, &caption);
    EXPECT_EQ(CaptionAt(menu_, 0), L"显示窗口和更长的说明");
    EXPECT_TRUE(EveryEntryOwnerDrawn(menu_));
    // The longer caption makes a wider entry than the one of 退出 without its key.
    AppendMenuW(menu_, MF_STRING, 12, L"退出");
    // Dressed again so that the appended entry, at position 4, can also be measured by the
    // painter.
    MenuPainter::Dress(menu_);
    EXPECT_GT(Measure(painter_, k96, menu_, 0).cx, Measure(painter_, k96, menu_, 4).cx);
}

TEST_F(MenuPainterTest, EntriesTakeTheLooksColoursForTheirStateAtDrawTime) {
    struct Case {
        const char* name;
        bool selected;
        bool disabled;
        skin::Rgb background;
        skin::Rgb text;
    } cases[] = {
        {"plain", false, false, look_.menu, look_.menuText},
        {"highlighted", true, false, look_.menuHot, look_.menuHotText},
        {"disabled", false, true, look_.menu, look_.menuTextDisabled},
        {"disabled and highlighted", true, true, look_.menuHot, look_.menuTextDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changed in the menu after dressing, as owners do as it opens.
        EnableMenuItem(menu_, 10, c.disabled ? MF_GRAYED : MF_ENABLED);
        CheckMenuItem(menu_, 10, MF_CHECKED);
        Canvas canvas(400, 80);
        RECT area = Draw(painter_, k96, menu_, 0, c.selected ? ODS_SELECTED : 0, canvas);
        int middle = area.bottom / 2;
        // Sampled 10 scaled pixels in from the right edge, inside the extra width that holds no
        // caption.
        EXPECT_EQ(canvas.At(area.right - k96.Scale(10), middle), c.background);
        // The check mark is drawn in the text colour, and so is the caption.
        RECT column{0, 0, k96.Scale(28), area.bottom};
        EXPECT_TRUE(canvas.Has(c.text, column));
        RECT caption{column.right, 0, area.right, area.bottom};
        EXPECT_TRUE(canvas.Has(c.text, caption));
        // Only the expected text colour may appear, so a highlighted disabled entry must show no
        // hot text.
        for (skin::Rgb other : {look_.menuText, look_.menuHotText, look_.menuTextDisabled}) {
            if (other != c.text) {
                EXPECT_FALSE(canvas.Has(other, area));
            }
        }
    }
    // Unchecked: nothing in the column.
    EnableMenuItem(menu_, 10, MF_ENABLED);
    CheckMenuItem(menu_, 10, MF_UNCHECKED);
    Canvas canvas(400, 80);
    RECT area = Draw(painter_, k96, menu_, 0, 0, canvas);
    EXPECT_FALSE(canvas.Has(look_.menuText, RECT{0, 0, k96.Scale(28), area.bottom}));
}

TEST_F(MenuPainterTest, ASeparatorIsAThinLineInTheLineColour) {
    Canvas canvas(400, 80);
    RECT area = Draw(painter_, k96, menu_, 1, 0, canvas);
    // A separator is measured lower than a text entry.
    EXPECT_LT(area.bottom, Measure(painter_, k96, menu_, 0).cy);
    int middle = area.bottom / 2;
    EXPECT_EQ(canvas.At(area.right / 2, middle), look_.menuLine);
    // The line sits only in the middle: the top and bottom rows keep the menu background.
    EXPECT_EQ(canvas.At(area.right / 2, 0), look_.menu);
    EXPECT_EQ(canvas.At(area.right / 2, area.bottom - 1), look_.menu);
}

TEST_F(MenuPainterTest, ASubMenuEntryDrawsItsArrowAndKeepsTheSystemsOut) {
    Canvas canvas(400, 80);
    RECT area = Draw(painter_, k96, menu_, 2, 0, canvas);
    // The last 20 scaled pixels of the entry hold the arrow.
    RECT arrow{area.right - k96.Scale(20), 0, area.right, area.bottom};
    EXPECT_TRUE(canvas.Has(look_.menuText, arrow));
    // Whatever the system paints after the owner stays outside the entry.
    EXPECT_FALSE(PtVisible(canvas.Dc(), area.right - k96.Scale(10), area.bottom / 2));
    // An entry without a sub-menu leaves the clip alone.
    Canvas plain(400, 80);
    RECT other = Draw(painter_, k96, menu_, 0, 0, plain);
    EXPECT_TRUE(PtVisible(plain.Dc(), other.right - k96.Scale(10), other.bottom / 2));
}

TEST_F(MenuPainterTest, TheAcceleratorWidensTheEntryAndIsDrawnAtTheRight) {
    SIZE withKey = Measure(painter_, k96, menu_, 3);
    AppendMenuW(menu_, MF_STRING, 12, L"退出");
    MenuPainter::Dress(menu_);
    // The key text must add more than 24 scaled pixels compared with the same caption without a
    // key.
    EXPECT_GT(withKey.cx, Measure(painter_, k96, menu_, 4).cx + k96.Scale(24));
    Canvas canvas(400, 80);
    RECT area = Draw(painter_, k96, menu_, 3, 0, canvas);
    // The key is looked for in a band 12 scaled pixels wide just left of the last 20, the room
    // kept for the arrow.
    RECT right{area.right - k96.Scale(20) - k96.Scale(12), 0, area.right - k96.Scale(20),
               area.bottom};
    EXPECT_TRUE(canvas.Has(look_.menuText, right));
}

TEST_F(MenuPainterTest, SizesFollowTheDpi) {
    for (UINT position : {0u, 1u, 3u}) {
        SCOPED_TRACE(position);
        SIZE small = Measure(painter_, k96, menu_, position);
        SIZE large = Measure(painter_, Dpi{144}, menu_, position);
        // The height must be within 3 pixels of 3/2; the width gets a sixth of its small value as
        // slack.
        EXPECT_NEAR(large.cy, small.cy * 3 / 2, 3);
        EXPECT_NEAR(large.cx, small.cx * 3 / 2, small.cx / 6);
    }
}

// Answer returns an empty optional for whatever it did not dress, here a button's WM_MEASUREITEM,
// WM_MENUCHAR on an undressed menu and WM_COMMAND, and TRUE inside the optional for a dressed
// entry.
TEST(MenuPainterOwner, AnswersOnlyForMenuEntriesItDressed) {
    MenuPainter painter;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 7, L"执行");
    MEASUREITEMSTRUCT control{ODT_BUTTON, 1, 7, 0, 0, 0};
    EXPECT_FALSE(painter.Answer(nullptr, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&control)));
    // Not dressed: the system handles its own entries and keys.
    EXPECT_FALSE(painter.Answer(nullptr, WM_MENUCHAR, L'x', reinterpret_cast<LPARAM>(menu)));
    MenuPainter::Dress(menu);
    EntryIds ids = IdsOf(menu, 0);
    MEASUREITEMSTRUCT entry{ODT_MENU, 0, ids.id, 0, 0, ids.data};
    EXPECT_EQ(painter.Answer(nullptr, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&entry)),
              std::optional<LRESULT>(TRUE));
    EXPECT_GT(entry.itemHeight, 0u);
    EXPECT_FALSE(painter.Answer(nullptr, WM_COMMAND, 7, 0));
    DestroyMenu(menu);
}

// Matching ignores case; a single enabled match gives MNC_EXECUTE with its position, several give
// MNC_SELECT with the next match after the highlighted entry; e.g. 'F' after 1 skips 3, whose
// mnemonic is 'r', and picks 4, then 'f' after 4 wraps to 1.
TEST(MenuPainterKeys, AMnemonicChoosesOrHighlightsItsEntries) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"打开(&O)");
    AppendMenuW(menu, MF_STRING, 2, L"&Find");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 3, L"Fo&rmat && &Font");
    AppendMenuW(menu, MF_STRING, 4, L"&Format");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 5, L"E&xit");
    AppendMenuW(menu, MF_STRING, 6, L"A && B");
    MenuPainter::Dress(menu);
    struct Case {
        wchar_t key;
        int highlighted;
        LRESULT answer;
    } cases[] = {
        {L'o', -1, MAKELRESULT(0, MNC_EXECUTE)}, {L'O', -1, MAKELRESULT(0, MNC_EXECUTE)},
        {L'r', -1, MAKELRESULT(3, MNC_EXECUTE)},  // the first single '&' counts
        {L'f', -1, MAKELRESULT(1, MNC_SELECT)},  {L'F', 1, MAKELRESULT(4, MNC_SELECT)},
        {L'f', 4, MAKELRESULT(1, MNC_SELECT)},   // round again
        {L'x', -1, MAKELRESULT(0, MNC_IGNORE)},  // disabled
        {L'b', -1, MAKELRESULT(0, MNC_IGNORE)},  // "&&" is no mnemonic
        {L'q', -1, MAKELRESULT(0, MNC_IGNORE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.key) << " after " << c.highlighted);
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            MENUITEMINFOW state{};
            state.cbSize = sizeof(state);
            state.fMask = MIIM_STATE;
            GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &state);
            // Only the case's entry keeps MFS_HILITE; -1 leaves no entry highlighted, so the
            // search starts at the top.
            state.fState =
                i == c.highlighted ? state.fState | MFS_HILITE : state.fState & ~MFS_HILITE;
            SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &state);
        }
        EXPECT_EQ(MenuPainter::OnMenuChar(menu, c.key), std::optional<LRESULT>(c.answer));
    }
    DestroyMenu(menu);
}

// Any error a page shows during these tests fails the test with its text.
class ShownErrors final : public ErrorReport {
  public:
    void Show(const std::wstring& text) override { ADD_FAILURE() << WideToUtf8(text); }
};

// Any page of the program will do: the menu messages are the base's.
class ProbePage final : public DialogPage {
  public:
    explicit ProbePage(ErrorReport& errors) : DialogPage(errors) {}
    bool Create(HWND parent) { return CreatePage(parent, IDD_SETTINGS_BUTTONS, 1); }
};

// The windows that own pop-ups dress them as they open and answer for them.
class MenuOwnersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        owner_ = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(owner_, nullptr);
        bar_ = CreateMenu();
        popup_ = CreatePopupMenu();
        AppendMenuW(popup_, MF_STRING, 1, L"打开(&O)");
        AppendMenuW(popup_, MF_STRING, 2, L"退出(&X)");
        AppendMenuW(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup_), L"文件");
    }
    void TearDown() override {
        DestroyWindow(owner_);
        // DestroyMenu also destroys popup_, attached to bar_ as its pop-up.
        DestroyMenu(bar_);
    }
    // What an owner answers about the pop-up's entries once it has opened.
    void ExpectAnswers(HWND window) const {
        // WM_INITMENUPOPUP is what an owner gets as the pop-up opens; the owner must dress the
        // entries then, before measuring or keys are asked about.
        SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup_), 0);
        EXPECT_TRUE(EveryEntryOwnerDrawn(popup_));
        EntryIds ids = IdsOf(popup_, 1);
        MEASUREITEMSTRUCT entry{ODT_MENU, 0, ids.id, 0, 0, ids.data};
        EXPECT_TRUE(SendMessageW(window, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&entry)));
        EXPECT_GT(entry.itemHeight, 0u);
        // 'x' matches only "退出(&X)" at position 1, so the owner's answer must execute it rather
        // than select it.
        EXPECT_EQ(SendMessageW(window, WM_MENUCHAR, MAKEWPARAM(L'x', MF_POPUP),
                               reinterpret_cast<LPARAM>(popup_)),
                  MAKELRESULT(1, MNC_EXECUTE));
    }

    ShownErrors errors_;
    HWND owner_ = nullptr;
    HMENU bar_ = nullptr;
    HMENU popup_ = nullptr;
};

TEST_F(MenuOwnersTest, TheMenuBar) {
    MenuBar bar(errors_, owner_, bar_);
    ASSERT_TRUE(bar.Create(1));
    ExpectAnswers(bar.Handle());
}

TEST_F(MenuOwnersTest, ADialogPage) {
    ProbePage page(errors_);
    ASSERT_TRUE(page.Create(owner_));
    ExpectAnswers(page.Handle());
}

}  // namespace
}  // namespace wq::ui
