// The paths of a shell file drop (WM_DROPFILES).
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace wq {

// Every dropped path in full, whatever its length; releases the drop.
std::vector<std::wstring> TakeDroppedPaths(HDROP drop);

}  // namespace wq
