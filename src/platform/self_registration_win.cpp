/*
 * Loads a module by its path, calls its exported DllRegisterServer or DllUnregisterServer, and
 * unloads it, reporting which step stopped the call. LoadedModule ties FreeLibrary to scope, so
 * the module is unloaded on every return, after the function has handed back its status.
 */
#include "platform/self_registration.h"

#include <windows.h>

#include "platform/module_function.h"

namespace wq {
namespace {

using RegistrationFunction = HRESULT(__stdcall*)();

// Unloaded when the call is over.
class LoadedModule {
  public:
    // These search flags make the module's own folder and the default directories the places where
    // its dependencies are found.
    explicit LoadedModule(const std::wstring& path)
        : module_(LoadLibraryExW(
              path.c_str(), nullptr,
              LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)) {}
    ~LoadedModule() {
        if (module_) FreeLibrary(module_);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    HMODULE Handle() const { return module_; }

  private:
    HMODULE module_;
};

}  // namespace

SelfRegistrationResult CallSelfRegistration(const std::wstring& modulePath, SelfRegistration call) {
    using Outcome = SelfRegistrationResult::Outcome;
    LoadedModule module(modulePath);
    // When the load fails, the result is NoModule with the default status 0.
    if (!module.Handle()) return {Outcome::NoModule};
    const char* name =
        call == SelfRegistration::Register ? "DllRegisterServer" : "DllUnregisterServer";
    auto function = FindModuleFunction<RegistrationFunction>(module.Handle(), name);
    if (!function) return {Outcome::NoFunction};
    return {Outcome::Called, function()};
}

}  // namespace wq
