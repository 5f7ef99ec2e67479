/*
 * Loads the buoy library from the program folder and calls its exported functions by name.
 * LoadBuoyModule keeps the handle as soon as the library loads, even when the show function is
 * missing. The other methods look up their export on every call and do nothing when it is not
 * found.
 */
#include "platform/buoy_module.h"

#include "core/launch/run_item.h"
#include "modules/buoy_exports.h"
#include "platform/module_function.h"
#include "platform/process.h"

namespace wq {

bool BuoyWindowExists() {
    return FindWindowW(buoy::kBuoyWindowClass, nullptr) != nullptr;
}

BuoyModule::BuoyModule(std::wstring programFolder, MessageSink& messages)
    : programFolder_(std::move(programFolder)), messages_(messages) {}

bool BuoyModule::LoadBuoyModule() {
    std::wstring file = InProgramFolder(modulePath_, programFolder_);
    if (!FileExists(file)) return false;
    // By full path: its own folder and the system's, never the current directory.
    HMODULE module = LoadLibraryExW(
        file.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module) return false;
    // Stored before the export check, so a library without ShowBuoyForm stays loaded and its
    // handle is kept.
    moduleHandle_ = module;
    auto show = FindModuleFunction<buoy::ShowBuoyFormProc>(module, buoy::kShowBuoyForm);
    if (!show) {
        messages_.Show(L"这不是一个浮标DLL文件, 请选择正确的浮标DLL文件.", L"错误", MB_ICONERROR);
        return false;
    }
    show();
    return true;
}

void BuoyModule::FreeBuoyModule() {
    // Each call looks the export up again rather than caching it.
    if (auto free = FindModuleFunction<buoy::FreeBuoyFormProc>(moduleHandle_, buoy::kFreeBuoyForm))
        free();
}

void BuoyModule::SetBuoyImage(const std::wstring& fileName) {
    if (auto load =
            FindModuleFunction<buoy::BuoyLoadImageProc>(moduleHandle_, buoy::kBuoyLoadImage))
        load(fileName.c_str());
}

void BuoyModule::SetBuoyAlpha(int value) {
    if (auto set = FindModuleFunction<buoy::SetAlphaBlendvalueProc>(moduleHandle_,
                                                                    buoy::kSetAlphaBlendvalue))
        set(value);
}

}  // namespace wq
