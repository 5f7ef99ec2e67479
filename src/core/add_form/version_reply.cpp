/*
 * Reads the server's answer to the version check. Only the first line of a UTF-8 body counts: "OK"
 * means up to date, and any other line has the version and download address cut from between
 * marker characters. VersionCheckCaption maps each resulting state to the dialog's header text.
 */
#include "core/add_form/version_reply.h"

#include "core/shell/web_address.h"
#include "core/store/path_helpers.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Drops a leading UTF-8 byte-order mark and keeps the text up to the first LF, or all of it when
// there is none, since find gives npos. It then strips one trailing CR.
std::string_view FirstLine(std::string_view body) {
    if (body.starts_with(kUtf8Bom)) body.remove_prefix(kUtf8Bom.size());
    body = body.substr(0, body.find('\n'));
    if (body.ends_with('\r')) body.remove_suffix(1);
    return body;
}

// A body with no bytes, or only spaces, tabs and line breaks, counts as empty.
bool IsEmptyReply(std::string_view body) {
    return body.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

VersionCheckResult ReadVersionReply(std::string_view body) {
    // An empty reply becomes a failure before the "OK" comparison is ever made.
    if (IsEmptyReply(body)) return FailedVersionCheck();
    const std::wstring line = Utf8ToWide(FirstLine(body));
    if (line == L"OK")
        return {VersionCheckState::UpToDate, std::wstring(kProgramVersion), {}, false};
    VersionCheckResult result;
    result.newVersion = TextBetween(line, L"<", L">");
    result.address = TextBetween(line, L"[", L"]");
    // A line without a bracketed address stays in Checking even if it named a version between "<"
    // and ">".
    result.state =
        result.address.empty() ? VersionCheckState::Checking : VersionCheckState::UpdateFound;
    result.canOpen = IsHttpLink(result.address);
    return result;
}

// The member defaults give state Failed, empty texts and canOpen false.
VersionCheckResult FailedVersionCheck() {
    return {};
}

std::wstring_view VersionCheckCaption(VersionCheckState state) {
    switch (state) {
        case VersionCheckState::Checking:
            break;
        case VersionCheckState::UpToDate:
            return L"您无需更新";
        case VersionCheckState::UpdateFound:
            return L"有更新";
        case VersionCheckState::Failed:
            return L"更新出错";
    }
    // Checking, and any value outside the enum, gets the in-progress caption.
    return L"检查更新中...";
}

}  // namespace wq
