// The per-user auto-start entry: the value "Wq-Zr Dedaz" under
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run.
#pragma once

#include <string>

namespace wq {

// When `filePath` names an existing file (a relative path in the program
// folder), writes its full path, quoted as the command line the system runs,
// and returns whether that worked; otherwise writes nothing and returns
// whether the entry exists. False when the Run key cannot be opened; the key
// is never created.
bool SetAutoRun(const std::wstring& filePath);

// Removes the entry; true when it is gone afterwards.
bool RemoveAutoRun();

}  // namespace wq
