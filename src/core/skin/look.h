// Everything a skin sets: the colours of every part the program draws itself,
// the font of its text, the sizes of the main window's rows and the pictures
// behind its caption and bars. Controls the system draws on the dialog pages
// (check boxes, edit boxes) keep the system's text colour, so a page body is
// always light enough for it.
#pragma once

#include <cstdint>
#include <string>

namespace wq::skin {

// 0xRRGGBB.
using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}
constexpr unsigned RedOf(Rgb color) {
    return color >> 16 & 0xFF;
}
constexpr unsigned GreenOf(Rgb color) {
    return color >> 8 & 0xFF;
}
constexpr unsigned BlueOf(Rgb color) {
    return color & 0xFF;
}

struct Look {
    // The main window's frame and caption.
    Rgb caption = 0x245A9E;
    Rgb captionInactive = 0x526B8A;
    Rgb captionText = 0xFFFFFF;
    Rgb captionTextInactive = 0xE6ECF4;
    Rgb captionButtonHot = 0x3B74BC;
    Rgb captionButtonPressed = 0x1A447A;
    Rgb closeHot = 0xE81123;
    Rgb closePressed = 0xA80F1C;
    Rgb frame = 0x1B467E;
    Rgb frameInactive = 0x8A9BB3;

    // Menu bar, tool bar and panel captions: a band with a hairline.
    Rgb band = 0xF7F9FC;
    Rgb bandLine = 0xD5DDE8;
    Rgb bandHot = 0xDCE8F7;
    Rgb bandPressed = 0xC3D7F0;
    Rgb bandText = 0x1E2A38;
    Rgb bandTextDisabled = 0x9AA5B1;

    // The main window's body behind its parts, and the search panel.
    Rgb face = 0xF0F0F0;
    Rgb faceText = 0x000000;
    Rgb splitter = 0xF0F0F0;
    Rgb splitterGrip = 0xA0A0A0;

    // The side bar: sections with a header each, entries below.
    Rgb sideBar = 0xFFFFFF;
    Rgb sideBarHeader = 0xF0F0F0;
    Rgb sideBarHeaderHot = 0xD9E8F7;
    Rgb sideBarHeaderText = 0x000000;
    Rgb sideBarLine = 0xA0A0A0;
    Rgb sideBarText = 0x000000;
    Rgb sideBarHot = 0xD9EBF9;
    Rgb sideBarSelection = 0xB3D7F3;
    Rgb sideBarSelectionText = 0x000000;
    Rgb sideBarSelectionFrame = 0x4DA1E3;

    // The tab strip; its tabs are drawn like the band.
    Rgb tabs = 0xF0F0F0;
    Rgb list = 0xFFFFFF;
    Rgb listText = 0x000000;
    Rgb listSelection = 0xCCE4F7;
    Rgb listSelectionText = 0x000000;
    Rgb infoBar = 0xF0F0F0;
    Rgb infoBarText = 0x000000;

    // The header strip of the dialogs.
    Rgb strip = 0x245A9E;
    Rgb stripText = 0xFFFFFF;
    Rgb stripFrame = 0x1B467E;

    // The dialogs' page bodies, and the settings dialog's page buttons.
    Rgb page = 0xFFFFFF;
    Rgb pageText = 0x000000;
    Rgb pageButton = 0xF7F9FC;
    Rgb pageButtonText = 0x1E2A38;
    Rgb pageButtonHot = 0xDCE8F7;
    Rgb pageButtonChosen = 0x245A9E;
    Rgb pageButtonChosenText = 0xFFFFFF;
    Rgb pageButtonLine = 0xC3CFDE;

    // Pop-up menus.
    Rgb menu = 0xFFFFFF;
    Rgb menuText = 0x1E2A38;
    Rgb menuHot = 0xDCE8F7;
    Rgb menuHotText = 0x1E2A38;
    Rgb menuTextDisabled = 0x8A96A3;
    Rgb menuLine = 0xD5DDE8;

    // The run-list pop-up: its slots framed like bevels, a raised slot lit.
    Rgb popUp = 0xFFFFFF;
    Rgb popUpText = 0x1E2A38;
    Rgb popUpHot = 0xDCE8F7;
    Rgb slotShadow = 0x9AA5B1;
    Rgb slotLight = 0xE6ECF4;
    Rgb slotRaisedShadow = 0x5A6B80;

    // The notification and news windows: a gradient from top to bottom.
    Rgb noticeTop = 0xDCE8F7;
    Rgb noticeBottom = 0xB4CBE8;
    Rgb noticeText = 0x1E2A38;

    // The text the program draws itself: a face name (UTF-8) and a size in
    // points. Empty and 0 keep the system's message font.
    std::string fontFace;
    int fontSize = 0;

    // Rows of the main window at 96 DPI, scaled with the DPI like every size.
    // A row never gets lower than its text; the menu bar's 0 fits its text.
    int captionHeight = 30;
    int menuBarHeight = 0;
    int toolBarHeight = 28;
    int sideBarHeaderHeight = 26;

    // Bitmap files drawn stretched behind the active caption and behind the
    // menu and tool bars; empty for none, and the colours show instead.
    std::string captionPicture;
    std::string bandPicture;

    bool operator==(const Look&) const = default;
};

// The program's own look, used when no skin is chosen or a skin is refused.
inline Look BuiltInLook() {
    return Look{};
}

}  // namespace wq::skin
