/*
 * Gives controls on a dialog their hover hints through one tooltip window, created on the first
 * Set with the dialog as its owner. Each control is a tool keyed by its window handle.
 * TTF_SUBCLASS lets the tooltip watch that control's mouse itself. RelayMouseMove hands a tooltip
 * a single move it did not see.
 */
#include "ui/control_hints.h"

#include <commctrl.h>

namespace wq::ui {
namespace {

TTTOOLINFOW ToolOf(HWND dialog, HWND control, const std::wstring& text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    return tool;
}

}  // namespace

void ControlHints::Set(HWND control, const std::wstring& text) {
    if (!tips_)
        tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog_, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    TTTOOLINFOW known = ToolOf(dialog_, control, L"");
    known.lpszText = nullptr;
    // The lookup passes a null text pointer so no text is copied out. Its answer decides between
    // updating the hint and adding the tool, so a control is never added twice.
    bool added = SendMessageW(tips_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&known)) != 0;
    TTTOOLINFOW tool = ToolOf(dialog_, control, text);
    SendMessageW(tips_, added ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
                 reinterpret_cast<LPARAM>(&tool));
}

void RelayMouseMove(HWND toolTip, HWND window, POINT client) {
    if (!toolTip) return;
    POINT screen = client;
    ClientToScreen(window, &screen);
    // The lParam carries client coordinates and pt carries screen coordinates, stamped with the
    // current message's time.
    MSG move{window, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y), GetMessageTime(), screen};
    SendMessageW(toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

}  // namespace wq::ui
