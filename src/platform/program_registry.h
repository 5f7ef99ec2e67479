// The program's registry values under SOFTWARE\Wq_Zr Dedaz, which the
// companion modules read: per machine (HKEY_LOCAL_MACHINE) where that can be
// written, else per user (HKEY_CURRENT_USER) under the same path. Readers look
// under the user's key first.
#pragma once

#include <string>
#include <vector>

namespace wq {

inline constexpr wchar_t kProgramRegistryKey[] = L"SOFTWARE\\Wq_Zr Dedaz";

struct RegistryText {
    std::wstring name;
    std::wstring text;
};

// Writes every value in one place: under HKEY_LOCAL_MACHINE, the key created
// when missing, else under HKEY_CURRENT_USER; where neither takes them,
// nowhere. Written per machine, the user's copies of the same values go, so
// that they no longer hide the new ones.
void WriteProgramValues(const std::vector<RegistryText>& values);

// Whether the key exists per machine or per user: a program has run here.
bool ProgramValuesExist();

// The user's value, else the machine's; empty when neither holds it.
std::wstring ReadProgramValue(const std::wstring& name);

}  // namespace wq
