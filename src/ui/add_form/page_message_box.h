// How a page shows its model's messages: a message box with an OK button and
// the message's icon.
#pragma once

#include <windows.h>

#include "core/add_form/page_message.h"

namespace wq::ui {

inline UINT MessageBoxFlags(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return MB_OK | MB_ICONERROR;
        case MessageIcon::Warning:
            return MB_OK | MB_ICONWARNING;
        default:
            return MB_OK | MB_ICONINFORMATION;
    }
}

}  // namespace wq::ui
