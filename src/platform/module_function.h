// Looks up a function exported by a loaded module, typed as the caller
// declares it; null when the module does not export it.
#pragma once

#include <windows.h>

namespace wq {

template <class Function>
Function FindModuleFunction(HMODULE module, const char* name) {
    if (!module) return nullptr;
    // Through void*: FARPROC has no parameters, and casting it straight to
    // the real type draws a cast-function-type warning.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The host executable's own exports.
template <class Function>
Function FindHostFunction(const char* name) {
    return FindModuleFunction<Function>(GetModuleHandleW(nullptr), name);
}

}  // namespace wq
