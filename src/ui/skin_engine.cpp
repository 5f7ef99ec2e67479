/*
 * Keeps the look of the process in one function-local static, which starts as the built-in look.
 * Loading a skin file replaces that look and tells the thread's windows about it. The file also
 * offers painting helpers for fills, frames, skin fonts, row heights, embedded bitmaps and control
 * colours. ApplyLook swaps the look and then sends each non-child window of the calling thread the
 * registered LookChangedMessage, followed by a full redraw that includes children.
 */
#include "ui/skin_engine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "core/skin/skin_file.h"
#include "core/text/unicode.h"
#include "platform/file_access.h"

namespace wq::ui {
namespace {

// The static is initialised on first use, so every helper sees the same look.
skin::Look& Current() {
    static skin::Look look = skin::BuiltInLook();
    return look;
}

// Only the enumerated windows get the message; their children are reached by the redraw alone.
// Returning TRUE continues the enumeration.
BOOL CALLBACK Refresh(HWND window, LPARAM) {
    SendMessageW(window, LookChangedMessage(), 0, 0);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

// Returning 0 stops the enumeration at the first match.
int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Asked at every menu entry's paint, so the answer for the last face is kept.
bool IsInstalled(const std::wstring& face) {
    static std::wstring asked;
    static bool installed = false;
    if (face == asked) return installed;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // At most LF_FACESIZE - 1 characters are copied, and the rest stays zero from
    // value-initialisation, so the name is terminated.
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    asked = face;
    installed = found;
    return found;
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
    // Four strips, top, bottom, left and right, each width thick. For example, rect {0,0,10,10}
    // with width 1 gives a top strip of {0,0,10,1}.
    const RECT sides[] = {{rect.left, rect.top, rect.right, rect.top + width},
                          {rect.left, rect.bottom - width, rect.right, rect.bottom},
                          {rect.left, rect.top, rect.left + width, rect.bottom},
                          {rect.right - width, rect.top, rect.right, rect.bottom}};
    for (const RECT& side : sides) FillWith(dc, side, color);
}

UiFont SkinFont(Dpi dpi, LONG weight) {
    const skin::Look& look = CurrentLook();
    LOGFONTW font = MessageFontOf(dpi, weight);
    std::wstring face = Utf8ToWide(look.fontFace);
    // A face that is too long or not installed leaves the message font's face.
    if (!face.empty() && face.size() < LF_FACESIZE && IsInstalled(face)) {
        face.copy(font.lfFaceName, LF_FACESIZE - 1);
        font.lfFaceName[face.size()] = L'\0';
        font.lfCharSet = DEFAULT_CHARSET;
    }
    // Points are converted to pixels: size 9 at 96 DPI gives -MulDiv(9, 96, 72) = -12. The
    // negative height selects by character height.
    if (look.fontSize > 0) font.lfHeight = -MulDiv(look.fontSize, static_cast<int>(dpi.value), 72);
    return UiFont(font);
}

int SkinRow(Dpi dpi, int designedHeight, int textHeight) {
    // The row is the taller of the scaled designed height and the text height plus a scaled
    // 4-pixel margin.
    return std::max(dpi.Scale(designedHeight), textHeight + dpi.Scale(4));
}

bool PaintPicture(HDC dc, const std::string& picture, const RECT& whole, const RECT& area) {
    // The skin reader let only uncompressed bitmaps with an info header through.
    if (picture.empty()) return false;
    // The picture begins with a BITMAPFILEHEADER, followed by the info header whose first DWORD is
    // its own size.
    BITMAPFILEHEADER file;
    std::memcpy(&file, picture.data(), sizeof(file));
    DWORD headerSize;
    std::memcpy(&headerSize, picture.data() + sizeof(file), sizeof(headerSize));
    // Copied out, as the header lies unaligned in the file.
    std::vector<DWORD> header((headerSize + 3) / 4);
    std::memcpy(header.data(), picture.data() + sizeof(file), headerSize);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(header.data());
    // SaveDC and RestoreDC undo the clip and the stretch mode for the caller.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    // The whole picture is stretched onto whole but clipped to area, so only that part is painted.
    // std::abs covers both bottom-up (positive) and top-down (negative) heights.
    StretchDIBits(dc, whole.left, whole.top, whole.right - whole.left, whole.bottom - whole.top, 0,
                  0, info->bmiHeader.biWidth, std::abs(info->bmiHeader.biHeight),
                  picture.data() + file.bfOffBits, info, DIB_RGB_COLORS, SRCCOPY);
    RestoreDC(dc, saved);
    return true;
}

// The DC brush is returned for a WM_CTLCOLOR* reply; it keeps this colour until the DC's brush
// colour is set again.
LRESULT ColoredControl(HDC dc, skin::Rgb text, skin::Rgb background) {
    SetTextColor(dc, ColorOf(text));
    SetBkColor(dc, ColorOf(background));
    SetDCBrushColor(dc, ColorOf(background));
    return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}

bool ApplySkinFile(const std::wstring& path) {
    std::string bytes;
    std::optional<skin::Look> look;
    // An unreadable or unparsable file applies the built-in look and returns false.
    if (ReadWholeFile(path, bytes) == FileFailure::None) look = skin::ParseSkin(bytes);
    ApplyLook(look.value_or(skin::BuiltInLook()));
    return look.has_value();
}

void ApplyLook(const skin::Look& look) {
    Current() = look;
    EnumThreadWindows(GetCurrentThreadId(), Refresh, 0);
}

UINT LookChangedMessage() {
    // The message is registered once; every process that registers the same name gets the same id.
    static const UINT message = RegisterWindowMessageW(L"WqLunquoLookChanged");
    return message;
}

}  // namespace wq::ui
