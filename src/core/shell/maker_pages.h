// The maker's web pages, on the server that the configuration names.
#pragma once

#include <string>
#include <string_view>

namespace wq {

inline constexpr std::wstring_view kHomePage = L"/";
inline constexpr std::wstring_view kDemoPage = L"/Demo/ZR_Demo.htm";
inline constexpr std::wstring_view kGuestbookPage = L"/plus/guestbook.php";

// The page's address on `server` ("https://host[:port][/base]"); empty when
// no server is set or it is neither HTTPS nor plain HTTP on a loopback host.
std::wstring MakerPage(std::wstring_view server, std::wstring_view path);

}  // namespace wq
