// The Explorer context-menu row of page 启动项目: the entry's caption and the
// store file's path go into the registry, where the extension SysMenu.dll
// finds them, and the extension registers or removes itself.
#include "core/shell/handed_paths.h"
#include "platform/program_registry.h"
#include "platform/self_registration.h"
#include "ui/settings/zr_settings_page.h"
#include "ui/settings/zr_settings_page_ids.h"

namespace wq::ui {
namespace {

constexpr wchar_t kModuleName[] = L"SysMenu.dll";

}  // namespace

void ZrSettingsPage::FillSysMenuName() {
    std::wstring name = ReadProgramValue(L"MenuName");
    SetItemText(IDC_EDIT_SYSMENUNAME, name.empty() ? kDefaultMenuName : name);
}

void ZrSettingsPage::Button_SetSYSMENUClick() {
    if (ItemText(IDC_EDIT_SYSMENUNAME).empty()) return Fail(L"请输入一个菜单名称.");
    int answer = context_.main.ASKMSGByte(L"创建系统菜单项, 选择是.删除系统菜单项, 选择否.",
                                          Item(IDC_EDIT_SYSMENUNAME));
    if (answer == IDYES) RegisterSysMenu();
    if (answer == IDNO) UnregisterSysMenu();
}

// The values are written before the extension registers: it reads them then.
void ZrSettingsPage::RegisterSysMenu() {
    WriteProgramValues({{L"FileConfig", ProgramFolder() + L"TextFile\\Lists.ini"},
                        {L"MenuName", ItemText(IDC_EDIT_SYSMENUNAME)}});
    SelfRegistrationResult result =
        CallSelfRegistration(ProgramFolder() + kModuleName, SelfRegistration::Register);
    if (ReportMissingModule(result)) return;
    if (result.status == 0)
        Inform(L"系统右键菜单注册成功.");
    else
        Warn(L"系统右键菜单注册失败.");
}

// The registry values stay, so the page still shows the last caption.
void ZrSettingsPage::UnregisterSysMenu() {
    SelfRegistrationResult result =
        CallSelfRegistration(ProgramFolder() + kModuleName, SelfRegistration::Unregister);
    if (ReportMissingModule(result)) return;
    if (result.status == 0)
        Inform(L"系统右键菜单删除成功.");
    else
        Warn(L"系统右键菜单删除失败.");
}

bool ZrSettingsPage::ReportMissingModule(const SelfRegistrationResult& result) {
    using Outcome = SelfRegistrationResult::Outcome;
    if (result.outcome == Outcome::NoModule)
        Warn(L"找不到系统右键菜单模块 SysMenu.dll, 或者它无法加载.");
    if (result.outcome == Outcome::NoFunction) Warn(L"SysMenu.dll 不是系统右键菜单模块.");
    return result.outcome != Outcome::Called;
}

}  // namespace wq::ui
