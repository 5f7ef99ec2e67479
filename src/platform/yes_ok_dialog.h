// A dialog without icon that offers Yes and OK, for a text the user may act
// on (Yes) or only read (OK).
#pragma once

#include <windows.h>

#include <string>

namespace wq {

// True when the user chose Yes; OK, Esc and closing the dialog give false.
bool AskYesOrOk(HWND owner, const std::wstring& title, const std::wstring& text);

}  // namespace wq
