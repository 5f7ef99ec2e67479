/*
 * Builds a maker page address by trimming the server, dropping its trailing slashes and appending
 * the path, or returns empty for refused servers.
 */
#include "core/shell/maker_pages.h"

#include "core/shell/web_address.h"
#include "core/text/unicode.h"

namespace wq {

std::wstring MakerPage(std::wstring_view server, std::wstring_view path) {
    server = TrimBlanks(server);
    while (server.ends_with(L'/')) server.remove_suffix(1);
    if (!IsAllowedServerAddress(server)) return {};
    return std::wstring(server) + std::wstring(path);
}

}  // namespace wq
