#include "app/zr_application.h"

#include <windows.h>

#include "app/host_exports.h"
#include "core/config/main_form_geometry.h"
#include "modules/monitoring/monitoring.h"
#include "platform/process.h"
#include "ui/window.h"

namespace wq {
namespace {

constexpr wchar_t kMissingFileText[] = L"配置文件丢失, 软件无法正常启动.";
constexpr wchar_t kInstanceMutexName[] = L"Local\\WqLunquo.Zr_Start";
constexpr wchar_t kBuoyClassName[] = L"TZR_BuoyForm";
constexpr UINT kBuoyWakeMessage = WM_APP + 100;  // 0x8064
constexpr LPARAM kBuoyWakeFromSecondStart = 3;

// The program never creates its store or configuration file: both ship with it.
std::unique_ptr<TMyIni> OpenRequiredIni(const std::wstring& path) {
    if (!FileExists(path)) {
        MessageBoxW(nullptr, kMissingFileText, L"Error", MB_ICONERROR | MB_OK);
        return nullptr;
    }
    return std::make_unique<TMyIni>(path);
}

}  // namespace

ZrApplication::ZrApplication(std::wstring programFolder)
    : programFolder_(std::move(programFolder)) {}

ZrApplication::~ZrApplication() {
    DestroyForms();
}

int ZrApplication::Run(int showCommand) {
    if (!OpenIniFiles()) return 0;
    if (AnotherInstanceRuns()) {
        // Only the buoy, when it is there, brings the running copy forward.
        WakeTopLevelWindow(kBuoyClassName, kBuoyWakeMessage, 0, kBuoyWakeFromSecondStart);
        return 0;
    }
    if (!CreateMainForm()) return 0;
    mainForm_->Show(showCommand);
    ui::AnswerSentMessages();
    if (!CreateHiddenForms()) return 0;
    MessageLoop();
    DestroyForms();
    return 0;
}

bool ZrApplication::OpenIniFiles() {
    storeIni_ = OpenRequiredIni(programFolder_ + L"TextFile\\Lists.ini");
    if (!storeIni_) return false;
    configIni_ = OpenRequiredIni(programFolder_ + L"TextFile\\Config.ini");
    if (!configIni_) return false;
    context_ = std::make_unique<ui::AppContext>(
        ui::AppContext{programFolder_, *storeIni_, *configIni_, errors_, buoy_});
    return true;
}

bool ZrApplication::AnotherInstanceRuns() {
    instance_.emplace(kInstanceMutexName);
    return instance_->HeldElsewhere() || TopLevelWindowExists(ui::TZr_Form::kClassName);
}

// Each window is created once, in a fixed order: the main window with its
// geometry, then after its first show the windows that start hidden, so that
// the main window is seen sooner. Until they exist the main window does
// without them.
bool ZrApplication::CreateMainForm() {
    mainForm_ = std::make_unique<ui::TZr_Form>(
        *context_, [](int folderNumber) { return SetThread(folderNumber); });
    if (!mainForm_->Create()) return false;
    SetHostExportsTarget(mainForm_.get(), &errors_);
    RestoreMainFormGeometry();
    ui::AnswerSentMessages();
    return true;
}

bool ZrApplication::CreateHiddenForms() {
    settingForm_ = std::make_unique<ui::TSettingForm>(*context_, *mainForm_);
    if (!settingForm_->Create(mainForm_->Handle())) return false;
    mainForm_->SetSettingForm(settingForm_.get());
    ui::AnswerSentMessages();
    addForm_ = std::make_unique<ui::TAddForm>(*context_, *mainForm_);
    if (!addForm_->Create(mainForm_->Handle())) return false;
    mainForm_->SetAddForm(addForm_.get());
    const ui::ItemLauncher& launcher = mainForm_->Launcher();
    runListForm_ =
        std::make_unique<ui::TRunListForm>(errors_, launcher.Recent(), launcher.Context());
    if (!runListForm_->Create()) return false;
    mainForm_->SetRunListForm(runListForm_.get());
    ui::AnswerSentMessages();
    return true;
}

void ZrApplication::RestoreMainFormGeometry() {
    int dpi = static_cast<int>(GetDpiForWindow(mainForm_->Handle()));
    MainFormPlacement placement = ReadMainFormPlacement(*configIni_, dpi);
    context_->RememberPosition = placement.rememberPosition;
    mainForm_->ApplyPlacement(placement);
}

void ZrApplication::MessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab and Shift+Tab move between the controls of a window.
        if (addForm_ && addForm_->TranslateDialogMessage(message)) continue;
        if (mainForm_ && mainForm_->TranslateKeys(message)) continue;
        if (mainForm_ && IsDialogMessageW(mainForm_->Handle(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Windows go while the INI objects still exist: their destroy handlers save.
void ZrApplication::DestroyForms() {
    SetHostExportsTarget(nullptr, nullptr);
    if (mainForm_) mainForm_->SetRunListForm(nullptr);
    runListForm_.reset();
    if (mainForm_) mainForm_->SetAddForm(nullptr);
    addForm_.reset();
    if (mainForm_) mainForm_->SetSettingForm(nullptr);
    settingForm_.reset();
    if (mainForm_) mainForm_->Destroy();
    mainForm_.reset();
}

}  // namespace wq
