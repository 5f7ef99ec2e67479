// The extension's registration: its class and its entry for every file and
// for folders, under the machine's classes where they take it, else under
// the user's.
#pragma once

#include <string>

namespace wq::sys_menu {

bool RegisterExtension(const std::wstring& modulePath);

// Removes the registration from both places; false when some of it stays.
bool UnregisterExtension();

}  // namespace wq::sys_menu
