// What the settings dialog changes in the main window, and how 设置 opens it.
// The options' process-wide copies are the dialog's to set; the window reads
// them where it uses them.
#include "platform/desktop_monitoring.h"
#include "ui/settings/setting_form.h"
#include "ui/zr_form_parts.h"

namespace wq::ui {

// Unticked, the side bar keeps the width it has until the user drags it.
void TZr_Form::SetSideBarAutoWidth(bool autoWidth) {
    if (!autoWidth) return;
    layout_.sideBarWidth = controls_->buttonsBar->PreferredWidth();
    Relayout();
}

void TZr_Form::SetCaptionSuffix(const std::wstring& suffix) {
    app_.Options.caption = kApplicationTitle + suffix;
    SetWindowTextW(Handle(), app_.Options.caption.c_str());
}

// Rows shown from now on take the new browser's icon.
void TZr_Form::BrowserPathChanged() {
    launcher_.SetBrowserPath(app_.Options.BrowserPath);
    RenewItemIcons();
}

void TZr_Form::WatchDesktops() {
    StartDesktopMonitoring(app_.ConfigIni, app_.ProgramFolder, setThread_, OwnerlessMessageBox());
}

void TZr_Form::setting1Click() {
    if (settingForm_) settingForm_->ShowModal();
}

}  // namespace wq::ui
