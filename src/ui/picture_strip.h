// Pictures drawn at build time and carried as resources: one strip of raw
// top-down BGRA pixels with straight alpha per size, the pictures side by side.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace wq::ui {

// An image list of the strip's `count` pictures; empty when the resource is
// missing or not of that size.
HIMAGELIST LoadPictureStrip(int size, int count, int resource);

}  // namespace wq::ui
