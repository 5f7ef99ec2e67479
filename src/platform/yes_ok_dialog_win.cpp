#include "platform/yes_ok_dialog.h"

#include <commctrl.h>

namespace wq {

// The task dialog has Yes and OK among its common buttons, which the
// message box does not offer together.
bool AskYesOrOk(HWND owner, const std::wstring& title, const std::wstring& text) {
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_OK_BUTTON;
    config.pszWindowTitle = title.c_str();
    config.pszContent = text.c_str();
    config.nDefaultButton = IDYES;
    int button = 0;
    if (FAILED(TaskDialogIndirect(&config, &button, nullptr, nullptr))) return false;
    return button == IDYES;
}

}  // namespace wq
