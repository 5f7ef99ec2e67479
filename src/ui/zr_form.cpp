#include "ui/zr_form.h"

#include "ui/resource_ids.h"

namespace wq::ui {
namespace {

HICON LoadProgramIcon(int metricX, int metricY) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_ZR_START),
                                         IMAGE_ICON, GetSystemMetrics(metricX),
                                         GetSystemMetrics(metricY), LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace

TZr_Form::TZr_Form(AppContext& app) : Window(app.Errors), app_(app) {}

bool TZr_Form::Create() {
    Register({kClassName, LoadProgramIcon(SM_CXICON, SM_CYICON),
              LoadProgramIcon(SM_CXSMICON, SM_CYSMICON),
              reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
    return CreateFrame(kClassName, kApplicationTitle, WS_OVERLAPPEDWINDOW, WS_EX_APPWINDOW,
                       nullptr);
}

void TZr_Form::Show(int showCommand) {
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
}

void TZr_Form::ApplyPlacement(const MainFormPlacement& placement) {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    int left = 0, top = 0;
    if (placement.position) {
        left = placement.position->left;
        top = placement.position->top;
    } else {
        flags |= SWP_NOMOVE;
    }
    SetWindowPos(Handle(), nullptr, left, top, placement.width, placement.height, flags);
}

LRESULT TZr_Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            FormDestroy();
            return 0;
        case WM_NCDESTROY:
            EndApplication();
            break;
    }
    return DefaultHandler(message, wParam, lParam);
}

void TZr_Form::FormDestroy() {
    SaveMainFormBounds(app_.ConfigIni, app_.RememberPosition, RestoredBounds());
}

// Also when FormDestroy failed, after its error was shown: a message box would
// close at once with the quit message already queued.
void TZr_Form::EndApplication() {
    PostQuitMessage(0);
}

}  // namespace wq::ui
