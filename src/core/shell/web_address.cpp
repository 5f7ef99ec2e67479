/*
 * Judges an address by reading its scheme without case, then its host: the text after the scheme
 * up to the first '/', '?' or '#', with any port cut off. HTTPS needs only a non-empty host, while
 * plain HTTP passes only for localhost, [::1] or four dotted number parts starting with 127.
 */
#include "core/shell/web_address.h"

#include "core/text/unicode.h"

namespace wq {
namespace {

constexpr std::wstring_view kHttps = L"https://";
constexpr std::wstring_view kHttp = L"http://";

bool StartsWithNoCase(std::wstring_view text, std::wstring_view start) {
    return text.size() >= start.size() && EqualsNoCase(text.substr(0, start.size()), start);
}

// The host of "host[:port][/...]" (what follows the scheme), without its port.
std::wstring_view HostOf(std::wstring_view rest) {
    std::wstring_view authority = rest.substr(0, rest.find_first_of(L"/?#"));
    // A bracketed IPv6 host keeps its brackets so it can equal "[::1]"; with no closing bracket,
    // npos + 1 wraps to 0 and the host comes out empty.
    if (authority.starts_with(L'[')) return authority.substr(0, authority.find(L']') + 1);
    return authority.substr(0, authority.find(L':'));
}

bool IsDigits(std::wstring_view text) {
    if (text.empty() || text.size() > 3) return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9') return false;
    return true;
}

// 127.a.b.c in numbers: "127.example.org" is somebody else's host.
bool IsLoopbackIpv4(std::wstring_view host) {
    int parts = 0;
    for (;;) {
        size_t dot = host.find(L'.');
        std::wstring_view part = host.substr(0, dot);
        // Each part is one to three digits and the first must be exactly "127"; "127.0.0" is
        // refused for having three parts.
        if (!IsDigits(part) || (parts == 0 && part != L"127")) return false;
        ++parts;
        if (dot == std::wstring_view::npos) return parts == 4;
        host.remove_prefix(dot + 1);
    }
}

bool IsLoopbackHost(std::wstring_view host) {
    return EqualsNoCase(host, L"localhost") || host == L"[::1]" || IsLoopbackIpv4(host);
}

bool HasHostAfter(std::wstring_view url, std::wstring_view scheme) {
    return StartsWithNoCase(url, scheme) && !HostOf(url.substr(scheme.size())).empty();
}

}  // namespace

bool IsAllowedServerAddress(std::wstring_view url) {
    if (HasHostAfter(url, kHttps)) return true;
    return StartsWithNoCase(url, kHttp) && IsLoopbackHost(HostOf(url.substr(kHttp.size())));
}

bool IsHttpLink(std::wstring_view link) {
    return HasHostAfter(link, kHttps) || HasHostAfter(link, kHttp);
}

}  // namespace wq
