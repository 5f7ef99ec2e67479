// The version check: what the program sends to the maker's server, and what
// the first line of the reply means for the page that shows it.
#pragma once

#include <string>
#include <string_view>

namespace wq {

// The program's own version, as the check sends it.
inline constexpr std::wstring_view kProgramVersion = L"1.0.037";
inline constexpr std::wstring_view kVersionCheckPath = L"/uploads/ZR/ZRCHECK.asp";
inline constexpr std::string_view kVersionCheckBody = "V=1.0.037";
inline constexpr std::wstring_view kVersionCheckContentType = L"application/x-www-form-urlencoded";

enum class VersionCheckState {
    Checking,     // under way, or a reply that named no download address
    UpToDate,     // the reply said "OK"
    UpdateFound,  // the reply named a new version and its address
    Failed,       // no reply, an error status or an empty reply
};

struct VersionCheckResult {
    VersionCheckState state = VersionCheckState::Failed;
    std::wstring newVersion;  // the text between "<" and ">"; "OK" gives ours
    std::wstring address;     // the text between "[" and "]"
    // Only a web address is handed to the shell; anything else is shown, never opened.
    bool canOpen = false;
    bool operator==(const VersionCheckResult&) const = default;
};

// The reply's body as it arrived (UTF-8, a byte-order mark allowed); only its
// first line counts.
VersionCheckResult ReadVersionReply(std::string_view body);
VersionCheckResult FailedVersionCheck();

// The dialog's header caption in each state.
std::wstring_view VersionCheckCaption(VersionCheckState state);

}  // namespace wq
