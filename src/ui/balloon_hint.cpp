/*
 * Shows a tracking balloon tooltip owned by one window. The constructor creates the tooltip and
 * registers a single tool keyed by the owner's handle, with empty text. ShowBelow stores the text,
 * updates the tool, moves the tip to a screen point and turns tracking on. Hide turns tracking off
 * again.
 */
#include "ui/balloon_hint.h"

#include <commctrl.h>

namespace wq::ui {
namespace {

TTTOOLINFOW ToolOf(HWND owner, wchar_t* text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // With tracking and absolute placement, the tip appears only where TTM_TRACKPOSITION puts it,
    // not when the mouse hovers.
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(owner);
    tool.lpszText = text;
    return tool;
}

}  // namespace

BalloonHint::BalloonHint(HWND owner) : owner_(owner) {
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    TTTOOLINFOW tool = ToolOf(owner_, const_cast<wchar_t*>(L""));
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 400);
}

BalloonHint::~BalloonHint() {
    if (tip_) DestroyWindow(tip_);
}

void BalloonHint::Show(HWND control, const std::wstring& text) {
    RECT rect;
    GetWindowRect(control, &rect);
    ShowBelow(rect, text);
}

void BalloonHint::ShowBelow(const RECT& rect, const std::wstring& text) {
    text_ = text;
    TTTOOLINFOW tool = ToolOf(owner_, text_.data());
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // The point is the middle of the rectangle's bottom edge: left 100, right 200, bottom 50 gives
    // (150, 50).
    SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM((rect.left + rect.right) / 2, rect.bottom));
    SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void BalloonHint::Hide() {
    TTTOOLINFOW tool = ToolOf(owner_, text_.data());
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace wq::ui
