#include "ui/skin_engine.h"

#include <optional>

#include "core/skin/skin_file.h"
#include "platform/file_access.h"

namespace wq::ui {
namespace {

skin::Look& Current() {
    static skin::Look look = skin::BuiltInLook();
    return look;
}

BOOL CALLBACK Refresh(HWND window, LPARAM) {
    SendMessageW(window, LookChangedMessage(), 0, 0);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

}  // namespace

const skin::Look& CurrentLook() {
    return Current();
}

void FillWith(HDC dc, const RECT& rect, skin::Rgb color) {
    SetDCBrushColor(dc, ColorOf(color));
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void FrameWith(HDC dc, const RECT& rect, skin::Rgb color, int width) {
    const RECT sides[] = {{rect.left, rect.top, rect.right, rect.top + width},
                          {rect.left, rect.bottom - width, rect.right, rect.bottom},
                          {rect.left, rect.top, rect.left + width, rect.bottom},
                          {rect.right - width, rect.top, rect.right, rect.bottom}};
    for (const RECT& side : sides) FillWith(dc, side, color);
}

LRESULT ColoredControl(HDC dc, skin::Rgb text, skin::Rgb background) {
    SetTextColor(dc, ColorOf(text));
    SetBkColor(dc, ColorOf(background));
    SetDCBrushColor(dc, ColorOf(background));
    return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}

bool ApplySkinFile(const std::wstring& path) {
    std::string bytes;
    std::optional<skin::Look> look;
    if (ReadWholeFile(path, bytes) == FileFailure::None) look = skin::ParseSkin(bytes);
    ApplyLook(look.value_or(skin::BuiltInLook()));
    return look.has_value();
}

void ApplyLook(const skin::Look& look) {
    Current() = look;
    EnumThreadWindows(GetCurrentThreadId(), Refresh, 0);
}

UINT LookChangedMessage() {
    static const UINT message = RegisterWindowMessageW(L"WqLunquoLookChanged");
    return message;
}

}  // namespace wq::ui
