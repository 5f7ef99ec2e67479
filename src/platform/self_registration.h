// A COM server's self-registration: the module is loaded by its full path for
// one call of DllRegisterServer or DllUnregisterServer, then unloaded.
#pragma once

#include <string>

namespace wq {

enum class SelfRegistration { Register, Unregister };

struct SelfRegistrationResult {
    enum class Outcome { Called, NoModule, NoFunction };
    Outcome outcome;
    long status = 0;  // the function's HRESULT when it was called; 0 is success
};

SelfRegistrationResult CallSelfRegistration(const std::wstring& modulePath, SelfRegistration call);

}  // namespace wq
