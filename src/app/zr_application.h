// The application object: it owns the two INI objects and the windows, and
// runs start-up, the message loop and shutdown in their fixed order.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ini/my_ini.h"
#include "platform/com_apartment.h"
#include "platform/error_report.h"
#include "platform/single_instance.h"
#include "ui/add_form/add_form.h"
#include "ui/app_context.h"
#include "ui/run_list_form.h"
#include "ui/settings/setting_form.h"
#include "ui/zr_form.h"

namespace wq {

class ZrApplication {
  public:
    explicit ZrApplication(std::wstring programFolder);
    ~ZrApplication();
    ZrApplication(const ZrApplication&) = delete;
    ZrApplication& operator=(const ZrApplication&) = delete;

    // The process's exit code: 0 in every case.
    int Run(int showCommand);

  private:
    bool OpenIniFiles();
    bool AnotherInstanceRuns();
    bool CreateMainForm();
    void RestoreMainFormGeometry();
    bool CreateHiddenForms();
    void MessageLoop();
    void DestroyForms();

    // The window thread asks the shell for icons and takes dropped files.
    ComApartment com_;
    std::wstring programFolder_;
    MessageBoxErrorReport errors_{ui::kApplicationTitle};
    BuoyModule buoy_{programFolder_, OwnerlessMessageBox()};
    // Declared before the windows: they are destroyed after the last window.
    std::unique_ptr<TMyIni> storeIni_;
    std::unique_ptr<TMyIni> configIni_;
    std::unique_ptr<ui::AppContext> context_;
    std::optional<InstanceMutex> instance_;
    std::unique_ptr<ui::TZr_Form> mainForm_;
    std::unique_ptr<ui::TSettingForm> settingForm_;
    std::unique_ptr<ui::TAddForm> addForm_;
    std::unique_ptr<ui::TRunListForm> runListForm_;
};

}  // namespace wq
