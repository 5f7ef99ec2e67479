/*
 * Builds the main window's flat tool bar from ToolBarLayout, taking each button's picture, hint
 * and enabling rule from the command table, and paints it in the current look's band colours.
 * Create adds the buttons and then calls SetDpi. SetDpi loads the normal and greyed picture strips
 * for that DPI and sizes the buttons. The bar owns both image lists: it destroys the old pair
 * whenever a new pair is loaded, and destroys the last pair in its destructor.
 */
#include "ui/main_tool_bar.h"

#include <array>

#include "ui/skin_engine.h"
#include "ui/picture_strip.h"
#include "ui/zr_form_ids.h"

namespace wq::ui {
namespace {

// The picture sizes drawn at build time, with their strips.
struct Strip {
    int size;
    int normal;
    int greyed;
};
// Kept in ascending order of size, because StripFor takes the last strip that fits.
constexpr std::array kStrips{
    Strip{16, IDR_TB_STRIP_16, IDR_TB_STRIP_16_OFF},
    Strip{20, IDR_TB_STRIP_20, IDR_TB_STRIP_20_OFF},
    Strip{24, IDR_TB_STRIP_24, IDR_TB_STRIP_24_OFF},
    Strip{32, IDR_TB_STRIP_32, IDR_TB_STRIP_32_OFF},
};
// The number of pictures in every strip, matching the pictures 0 to 9 named in the command table.
constexpr int kPictures = 10;

// The largest size that fits the DPI's 16 pixels.
const Strip& StripFor(Dpi dpi) {
    int wanted = dpi.Scale(16);
    // Starting at the smallest strip means a scaled size below 16 still gets the 16 strip. If
    // Scale(16) gives 30, the 24 strip is taken.
    const Strip* best = &kStrips.front();
    for (const Strip& strip : kStrips)
        if (strip.size <= wanted) best = &strip;
    return *best;
}

int PictureIndexOf(UINT id) {
    const MainCommand* command = FindMainCommand(id);
    // A command without a picture gets I_IMAGENONE, so its button is drawn without an image.
    return command && command->picture >= 0 ? command->picture : I_IMAGENONE;
}

}  // namespace

MainToolBar::~MainToolBar() {
    if (pictures_) ImageList_Destroy(pictures_);
    if (disabledPictures_) ImageList_Destroy(disabledPictures_);
}

bool MainToolBar::Create(HWND parent, int controlId) {
    bar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT |
                               TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                           0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
                           GetModuleHandleW(nullptr), nullptr);
    if (!bar_) return false;
    // Must be sent before any button is added.
    SendMessageW(bar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(bar_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    for (UINT id : ToolBarLayout()) {
        TBBUTTON button{};
        if (id == 0) {
            button.fsStyle = BTNS_SEP;
        } else {
            button.iBitmap = PictureIndexOf(id);
            button.idCommand = static_cast<int>(id);
            button.fsState = TBSTATE_ENABLED;
            // Only the add-links button gets a drop-down arrow; TBSTYLE_EX_DRAWDDARROWS draws it
            // as a separate part of the button.
            button.fsStyle = BTNS_BUTTON | (id == IDM_ADD_LINKS ? BTNS_DROPDOWN : 0);
        }
        SendMessageW(bar_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }
    SetDpi(DpiOf(parent));
    return true;
}

void MainToolBar::SetDpi(Dpi dpi) {
    dpi_ = dpi;
    LoadPictures();
    int size = StripFor(dpi).size;
    // Each button is its picture size plus margins scaled by the DPI, for example 24 + Scale(10)
    // wide.
    SendMessageW(bar_, TB_SETBUTTONSIZE, 0, MAKELPARAM(size + dpi.Scale(10), size + dpi.Scale(8)));
    SendMessageW(bar_, TB_AUTOSIZE, 0, 0);
}

void MainToolBar::LoadPictures() {
    const Strip& strip = StripFor(dpi_);
    HIMAGELIST pictures = LoadPictureStrip(strip.size, kPictures, strip.normal);
    HIMAGELIST disabled = LoadPictureStrip(strip.size, kPictures, strip.greyed);
    // The new lists are handed to the bar before the old ones are destroyed, so the bar never
    // points at a freed list.
    SendMessageW(bar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pictures));
    SendMessageW(bar_, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(disabled));
    if (pictures_) ImageList_Destroy(pictures_);
    if (disabledPictures_) ImageList_Destroy(disabledPictures_);
    pictures_ = pictures;
    disabledPictures_ = disabled;
}

void MainToolBar::ApplyStates(const CommandState& state) {
    for (UINT id : ToolBarLayout()) {
        if (const MainCommand* command = FindMainCommand(id))
            SendMessageW(bar_, TB_ENABLEBUTTON, id, IsCommandEnabled(command->rule, state));
    }
}

RECT MainToolBar::ButtonScreenRect(UINT id) const {
    RECT rect{};
    SendMessageW(bar_, TB_GETRECT, id, reinterpret_cast<LPARAM>(&rect));
    MapWindowPoints(bar_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LRESULT MainToolBar::OnCustomDraw(const NMTBCUSTOMDRAW& draw) const {
    const skin::Look& look = CurrentLook();
    HDC dc = draw.nmcd.hdc;
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
        RECT client;
        GetClientRect(bar_, &client);
        // The band picture is painted if there is one, otherwise the band colour is used. A
        // one-pixel line is drawn at the bottom, and per-button notifications are asked for.
        if (!PaintPicture(dc, look.bandPicture, backdrop_, client)) FillWith(dc, client, look.band);
        RECT line{client.left, client.bottom - 1, client.right, client.bottom};
        FillWith(dc, line, look.bandLine);
        return CDRF_NOTIFYITEMDRAW;
    }
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    // The band's own hot and pressed colours in place of the system's edges.
    UINT state = draw.nmcd.uItemState;
    if (state & (CDIS_SELECTED | CDIS_CHECKED))
        FillWith(dc, draw.nmcd.rc, look.bandPressed);
    else if (state & CDIS_HOT)
        FillWith(dc, draw.nmcd.rc, look.bandHot);
    // Stops the control from drawing edges or a background and from shifting a pressed button, so
    // the fill drawn above stays as it is.
    return TBCDRF_NOEDGES | TBCDRF_NOBACKGROUND | TBCDRF_NOOFFSET;
}

void MainToolBar::OnGetHint(NMTTDISPINFOW& info) {
    const MainCommand* command = FindMainCommand(static_cast<UINT>(info.hdr.idFrom));
    // The hint points into the static table, so it outlives the notification. A command without a
    // hint leaves the text as the notification brought it.
    if (command && command->hint) info.lpszText = const_cast<wchar_t*>(command->hint);
}

}  // namespace wq::ui
