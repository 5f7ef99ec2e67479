// What the buoy reads from the host's configuration file ([ZRFORM]).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace wq::buoy {

struct BuoySettings {
    std::wstring picture;  // BuoyImage when it names a file, else the default picture
    bool stayOnTop = true;
    BYTE opacity = 255;
    std::optional<POINT> position;  // the saved one, while BuoyXY is on
};

BuoySettings ReadBuoySettings();

// A picture path as the host gives or stores it; relative paths belong to the
// program folder.
std::wstring ResolvePicturePath(const std::wstring& path);

// 0 to 255; values outside are brought to the nearer end.
BYTE ClampOpacity(int value);

// Stores the position when BuoyXY is on; otherwise leaves the file alone.
void SaveBuoyPositionIfRemembered(POINT topLeft);

}  // namespace wq::buoy
