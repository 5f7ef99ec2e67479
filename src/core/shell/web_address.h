// Which addresses the program talks to or opens: the maker's server only over
// HTTPS (plain HTTP on a loopback host, where the tests' server listens), and
// links that arrive from the server only when they are web addresses.
#pragma once

#include <string_view>

namespace wq {

// "https://host..." with a host, or "http://" on localhost, 127.x.x.x or [::1].
bool IsAllowedServerAddress(std::wstring_view url);

// "http://host..." or "https://host...": never a file, a share, a script or
// another scheme that opening the link would hand to some other program.
bool IsHttpLink(std::wstring_view link);

}  // namespace wq
