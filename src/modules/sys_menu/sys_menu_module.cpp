// The module's COM entry points: its one class, made through a class factory,
// and its self-registration.
#include "modules/sys_menu/sys_menu_module.h"

#include <olectl.h>

#include <atomic>
#include <new>

#include "modules/sys_menu/context_menu_handler.h"
#include "modules/sys_menu/extension_registration.h"

// A symbol the linker places at the start of this image, so its address is the module handle with
// no lookup by name.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace wq::sys_menu {
namespace {

// Counts factory references, LockServer locks and every LockModule call; DllCanUnloadNow answers
// S_OK only at zero.
std::atomic<long> liveLocks{0};

class ClassFactory final : public IClassFactory {
  public:
    HRESULT __stdcall QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    // One static factory: its count is the module's.
    ULONG __stdcall AddRef() override {
        LockModule();
        // The factory is a static object and is never deleted, so the returned counts are nominal
        // and only the module count changes.
        return 2;
    }
    ULONG __stdcall Release() override {
        UnlockModule();
        return 1;
    }
    HRESULT __stdcall CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* handler = new (std::nothrow) ContextMenuHandler();
        if (!handler) return E_OUTOFMEMORY;
        // The handler is released right after QueryInterface, so the caller's reference is what
        // keeps it alive, and a refused interface leaves the handler to be freed.
        HRESULT result = handler->QueryInterface(iid, object);
        handler->Release();
        return result;
    }
    HRESULT __stdcall LockServer(BOOL lock) override {
        if (lock)
            LockModule();
        else
            UnlockModule();
        return S_OK;
    }
};

ClassFactory factory;

}  // namespace

HMODULE ModuleHandle() {
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

std::wstring ModulePath() {
    // Starts at MAX_PATH and doubles while GetModuleFileNameW fills the whole buffer, which is how
    // it signals truncation; a 300-character path is cut at 260, fits at 520 and is then resized
    // to 300.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length =
            GetModuleFileNameW(ModuleHandle(), path.data(), static_cast<DWORD>(path.size()));
        // Zero means the call failed, and the caller gets an empty path.
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void LockModule() {
    ++liveLocks;
}

void UnlockModule() {
    --liveLocks;
}

}  // namespace wq::sys_menu

using namespace wq::sys_menu;

extern "C" HRESULT __stdcall DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Only the one extension class is served; any other class ID is refused before the factory is
    // touched.
    if (clsid != kExtensionClass) return CLASS_E_CLASSNOTAVAILABLE;
    return factory.QueryInterface(iid, object);
}

extern "C" HRESULT __stdcall DllCanUnloadNow() {
    return liveLocks == 0 ? S_OK : S_FALSE;
}

extern "C" HRESULT __stdcall DllRegisterServer() {
    return RegisterExtension(ModulePath()) ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT __stdcall DllUnregisterServer() {
    return UnregisterExtension() ? S_OK : SELFREG_E_CLASS;
}
