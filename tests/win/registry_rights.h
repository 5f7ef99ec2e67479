// Registry keys that refuse writes, as the machine's keys do without
// administrator rights, and their rights given back.
#pragma once

#include <windows.h>

#include <aclapi.h>

#include <string>

namespace wq {

// Creates the key when missing; everyone may then read it and no one write.
inline bool MakeKeyReadOnly(HKEY root, const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened,
                        nullptr) != ERROR_SUCCESS)
        return false;
    BYTE everyone[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof(everyone);
    EXPLICIT_ACCESSW readOnly{};
    readOnly.grfAccessPermissions = KEY_READ;
    readOnly.grfAccessMode = SET_ACCESS;
    readOnly.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    readOnly.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    readOnly.Trustee.ptstrName = reinterpret_cast<wchar_t*>(everyone);
    PACL acl = nullptr;
    bool done = CreateWellKnownSid(WinWorldSid, nullptr, everyone, &sidSize) &&
                SetEntriesInAclW(1, &readOnly, nullptr, &acl) == ERROR_SUCCESS &&
                SetSecurityInfo(opened, SE_REGISTRY_KEY,
                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, acl, nullptr) == ERROR_SUCCESS;
    if (acl) LocalFree(acl);
    RegCloseKey(opened);
    return done;
}

// Its owner may always change a key's permissions.
inline void MakeKeyWritable(HKEY root, const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, WRITE_DAC, &opened) != ERROR_SUCCESS) return;
    SetSecurityInfo(opened, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                    nullptr);
    RegCloseKey(opened);
}

}  // namespace wq
