// Where the main window opens and what of its bounds is kept when it closes
// ([ZRFORM] BformXy, MFX, MFY, SelfWH, SelfW, SelfH, BBarWidth, BarWidth).
#pragma once

#include <optional>

#include "core/ini/my_ini.h"

namespace wq {

struct FormPosition {
    int left = 0;
    int top = 0;
    bool operator==(const FormPosition&) const = default;
};

struct FormBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct MainFormPlacement {
    bool rememberPosition = true;
    // Empty: the window keeps the position the window system gives it.
    std::optional<FormPosition> position;
    int width = 0;
    int height = 0;
};

// The file keeps sizes and positions at 96 DPI, so that the window looks the
// same at every scaling; `dpi` is the screen's. Values of earlier versions,
// written at 96 DPI, read as they were.
inline constexpr int kDesignDpi = 96;
int FromDesignDpi(int value, int dpi);
int ToDesignDpi(int value, int dpi);

// The size is always applied; SelfWH only decides whether it is saved.
MainFormPlacement ReadMainFormPlacement(TMyIni& config, int dpi);

// Position when `rememberPosition`, size when SelfWH is set now.
// Throws IniWriteError like every write; what follows a refused write is skipped.
void SaveMainFormBounds(TMyIni& config, bool rememberPosition, const FormBounds& bounds, int dpi);

// The side bar's width, unless it sizes itself to its contents (BBarWidth).
void SaveSideBarWidth(TMyIni& config, int width);

}  // namespace wq
