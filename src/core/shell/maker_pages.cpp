#include "core/shell/maker_pages.h"

#include "core/text/unicode.h"

namespace wq {
namespace {

bool StartsWithNoCase(std::wstring_view text, std::wstring_view start) {
    return text.size() >= start.size() && EqualsNoCase(text.substr(0, start.size()), start);
}

// The host of "scheme://host[:port][/...]", without its port.
std::wstring_view HostOf(std::wstring_view rest) {
    std::wstring_view authority = rest.substr(0, rest.find(L'/'));
    if (authority.starts_with(L'[')) return authority.substr(0, authority.find(L']') + 1);
    return authority.substr(0, authority.find(L':'));
}

bool IsLoopbackHost(std::wstring_view host) {
    return EqualsNoCase(host, L"localhost") || host == L"[::1]" || host.starts_with(L"127.");
}

}  // namespace

std::wstring MakerPage(std::wstring_view server, std::wstring_view path) {
    server = TrimBlanks(server);
    while (server.ends_with(L'/')) server.remove_suffix(1);
    constexpr std::wstring_view kHttps = L"https://";
    constexpr std::wstring_view kHttp = L"http://";
    bool allowed = false;
    if (StartsWithNoCase(server, kHttps))
        allowed = !HostOf(server.substr(kHttps.size())).empty();
    else if (StartsWithNoCase(server, kHttp))
        allowed = IsLoopbackHost(HostOf(server.substr(kHttp.size())));
    if (!allowed) return {};
    return std::wstring(server) + std::wstring(path);
}

}  // namespace wq
