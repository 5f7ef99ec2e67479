/*
 * Shows a message box from the TWqMessageBox properties. The four enum choices index flag tables
 * that MessageBoxFlags adds up; Execute shows the box, maps the returned button id through
 * ExecResultOf, stores it and calls AfterExecute. With ShowHelpButton a hidden owner window of a
 * private class is made with a HelpContext as its creation data; the box sends WM_HELP to it, its
 * procedure calls OnHelpButtonClick, and any exception is held until MessageBoxW returns and is
 * then rethrown.
 */
#include "components/wq_message_box.h"

#include <exception>

namespace wq {
namespace {

// Each table is in the order of its enum, so the enum value is the index: mbtYesNoCancel (4) picks
// MB_YESNOCANCEL; mbiNone picks 0, no icon.
constexpr UINT kTypeFlags[] = {MB_OK,          MB_YESNO,      MB_OKCANCEL, MB_ABORTRETRYIGNORE,
                               MB_YESNOCANCEL, MB_RETRYCANCEL};
constexpr UINT kModalityFlags[] = {MB_APPLMODAL, MB_SYSTEMMODAL, MB_TASKMODAL};
constexpr UINT kIconFlags[] = {0, MB_ICONINFORMATION, MB_ICONQUESTION, MB_ICONWARNING,
                               MB_ICONERROR};
constexpr UINT kDefButtonFlags[] = {MB_DEFBUTTON1, MB_DEFBUTTON2, MB_DEFBUTTON3, MB_DEFBUTTON4};

constexpr wchar_t kHelpWindowClass[] = L"WqMessageBoxHelpWindow";

struct HelpContext {
    TWqMessageBox& box;
    // No exception may unwind through the message box's own frames.
    std::exception_ptr error;
};

void HelpButtonClicked(HelpContext& context) {
    // After a first error, later clicks are ignored until the box closes.
    if (context.error || !context.box.OnHelpButtonClick) return;
    try {
        context.box.OnHelpButtonClick(context.box);
    } catch (...) {
        context.error = std::current_exception();
    }
}

// The hidden owner of a box with a help button: the box sends WM_HELP to it.
LRESULT CALLBACK HelpWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE carries the creation data before any WM_HELP can arrive; until it is stored the
    // user data is zero, which the WM_HELP branch checks.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_HELP) {
        auto* context = reinterpret_cast<HelpContext*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (context) HelpButtonClicked(*context);
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterHelpWindowClass(HINSTANCE instance) {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    // Registers once per module; later calls find the class and return.
    if (GetClassInfoExW(instance, kHelpWindowClass, &info)) return;
    info.lpfnWndProc = HelpWindowProc;
    info.hInstance = instance;
    info.lpszClassName = kHelpWindowClass;
    RegisterClassExW(&info);
}

int ShowWithHelpButton(TWqMessageBox& box, UINT flags) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterHelpWindowClass(instance);
    HelpContext context{box, nullptr};
    HWND owner = CreateWindowExW(WS_EX_TOOLWINDOW, kHelpWindowClass, L"", WS_POPUP, 0, 0, 0, 0,
                                 nullptr, nullptr, instance, &context);
    int code =
        MessageBoxW(owner, box.MessageText.c_str(), box.MessageCaption.c_str(), flags | MB_HELP);
    // The owner and context both live until MessageBoxW has returned.
    if (owner) DestroyWindow(owner);
    if (context.error) std::rethrow_exception(context.error);
    return code;
}

}  // namespace

UINT MessageBoxFlags(TMessageBoxType type, TMessageModalityLevel modality, TMessageBoxIcon icon,
                     TMessageDefButton defButton) {
    // The four groups use separate bits, so the sum equals an OR: mbiWarning, mdbButton2, mbtYesNo
    // and mmlApplication give 0x30 + 0x100 + 0x4 + 0 = 0x134.
    return kIconFlags[icon] + kDefButtonFlags[defButton] + kTypeFlags[type] +
           kModalityFlags[modality];
}

TMessageExecResult ExecResultOf(int code) {
    switch (code) {
        case IDOK:
            return merOk;
        case IDCANCEL:
            return merCancel;
        case IDABORT:
            return merAbort;
        case IDRETRY:
            return merRetry;
        case IDIGNORE:
            return merIgnore;
        case IDYES:
            return merYes;
        case IDNO:
            return merNo;
        case IDCLOSE:
            return merClose;
        case IDTRYAGAIN:
            return merTryAgain;
        case IDCONTINUE:
            return merContinue;
        default:
            return merNone;
    }
}

void TWqMessageBox::Execute() {
    UINT flags =
        MessageBoxFlags(MessageBoxType, MessageModalityLevel, MessageBoxIcon, MessageDefButton);
    // Without a help button the box is owned by the thread's active window.
    int code = ShowHelpButton ? ShowWithHelpButton(*this, flags)
                              : MessageBoxW(GetActiveWindow(), MessageText.c_str(),
                                            MessageCaption.c_str(), flags);
    execResult_ = ExecResultOf(code);
    if (AfterExecute) AfterExecute(*this, execResult_);
}

}  // namespace wq
