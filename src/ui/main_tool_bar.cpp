#include "ui/main_tool_bar.h"

#include <array>

#include "ui/look.h"
#include "ui/zr_form_ids.h"

namespace wq::ui {
namespace {

// The picture sizes drawn at build time.
constexpr std::array kPictureSizes{16, 20, 24, 32};

int PictureSizeFor(Dpi dpi) {
    int wanted = dpi.Scale(16);
    int best = kPictureSizes.front();
    for (int size : kPictureSizes)
        if (size <= wanted) best = size;
    return best;
}

HIMAGELIST LoadPictureList(int size, int offset) {
    HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 10, 0);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const MainCommand& command : MainCommands()) {
        if (!command.picture) continue;
        HICON icon =
            static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(command.picture + offset),
                                          IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        ImageList_AddIcon(list, icon);
        DestroyIcon(icon);
    }
    return list;
}

// The picture's index in the lists: pictures are added in command-table order.
int PictureIndexOf(UINT id) {
    int index = 0;
    for (const MainCommand& command : MainCommands()) {
        if (!command.picture) continue;
        if (command.id == id) return index;
        ++index;
    }
    return I_IMAGENONE;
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
    int size = PictureSizeFor(dpi);
    SendMessageW(bar_, TB_SETBUTTONSIZE, 0, MAKELPARAM(size + dpi.Scale(10), size + dpi.Scale(8)));
    SendMessageW(bar_, TB_AUTOSIZE, 0, 0);
}

void MainToolBar::LoadPictures() {
    int size = PictureSizeFor(dpi_);
    HIMAGELIST pictures = LoadPictureList(size, 0);
    HIMAGELIST disabled = LoadPictureList(size, IDI_TB_DISABLED_OFFSET);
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
    if (draw.nmcd.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
    RECT client;
    GetClientRect(bar_, &client);
    HDC dc = draw.nmcd.hdc;
    SetDCBrushColor(dc, look::kBand);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    RECT line{client.left, client.bottom - 1, client.right, client.bottom};
    SetDCBrushColor(dc, look::kBandLine);
    FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    return CDRF_DODEFAULT;
}

void MainToolBar::OnGetHint(NMTTDISPINFOW& info) {
    const MainCommand* command = FindMainCommand(static_cast<UINT>(info.hdr.idFrom));
    if (command && command->hint) info.lpszText = const_cast<wchar_t*>(command->hint);
}

}  // namespace wq::ui
