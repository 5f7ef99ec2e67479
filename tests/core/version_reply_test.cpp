/*
 * ReadVersionReply reads only the first line of a reply body after an optional UTF-8 mark. An
 * exact "OK" means up to date. Otherwise the line is searched for a version in "<...>" and an
 * address in "[...]". The result holds a state, a version, an address and a flag that, in these
 * cases, is true only for http or https addresses.
 */
#include "core/add_form/version_reply.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

using State = VersionCheckState;

TEST(VersionReply, OnlyTheFirstLineCounts) {
    struct Case {
        const char* body;
        VersionCheckResult result;
    } cases[] = {
        {"OK", {State::UpToDate, L"1.0.037", L"", false}},
        {"OK\r\n<1.0.040>[https://x.example/new.zip]", {State::UpToDate, L"1.0.037", L"", false}},
        {"\xEF\xBB\xBFOK\r\n", {State::UpToDate, L"1.0.037", L"", false}},
        // Only capitals say "up to date"; anything else is read for markers.
        {"ok", {State::Checking, L"", L"", false}},
        {"OK ", {State::Checking, L"", L"", false}},
        {"<1.0.040>[https://x.example/new.zip]",
         {State::UpdateFound, L"1.0.040", L"https://x.example/new.zip", true}},
        {"\xEF\xBB\xBF<1.0.040>[https://x.example/new.zip]\r\nmore",
         {State::UpdateFound, L"1.0.040", L"https://x.example/new.zip", true}},
        {"新版 <1.0.041> 在 [http://x.example/新.zip] 下载",
         {State::UpdateFound, L"1.0.041", L"http://x.example/新.zip", true}},
        // An address the shell would hand to something other than a browser.
        {"<1.0.040>[javascript:alert(1)]",
         {State::UpdateFound, L"1.0.040", L"javascript:alert(1)", false}},
        {"<1.0.040>[file:///C:/Windows/notepad.exe]",
         {State::UpdateFound, L"1.0.040", L"file:///C:/Windows/notepad.exe", false}},
        // A version without an address is shown, and the check never ends.
        {"<1.0.040>", {State::Checking, L"1.0.040", L"", false}},
        {"<1.0.040[https://x.example/new.zip]",
         {State::UpdateFound, L"", L"https://x.example/new.zip", true}},
        {"<1.0.040>[https://x.example/new.zip", {State::Checking, L"1.0.040", L"", false}},
        {"]x[<1.0.040>", {State::Checking, L"1.0.040", L"", false}},
        {"\r\n<1.0.040>[https://x.example/new.zip]", {State::Checking, L"", L"", false}},
        {"Service Unavailable", {State::Checking, L"", L"", false}},
        {"\xFF\xFE<\x00", {State::Checking, L"", L"", false}},
    };
    // A version without a closed "[...]" leaves the state Checking, while an address alone, as in
    // "<1.0.040[...]" with no ">", is enough for UpdateFound with an empty version. A leading
    // empty line hides the markers on the second line, and a UTF-16 mark is not decoded, so both
    // stay Checking.
    for (const Case& c : cases) EXPECT_EQ(ReadVersionReply(c.body), c.result) << c.body;
}

// A body of only blanks and line breaks fails, unlike a first line that is merely empty, and
// FailedVersionCheck gives the same state.
TEST(VersionReply, AnEmptyReplyIsAFailure) {
    for (const char* body : {"", "\r\n", " \n\n"})
        EXPECT_EQ(ReadVersionReply(body).state, State::Failed) << body;
    EXPECT_EQ(FailedVersionCheck().state, State::Failed);
}

// Each of the four states maps to its own caption.
TEST(VersionReply, EachStateHasItsCaption) {
    EXPECT_EQ(VersionCheckCaption(State::Checking), L"检查更新中...");
    EXPECT_EQ(VersionCheckCaption(State::UpToDate), L"您无需更新");
    EXPECT_EQ(VersionCheckCaption(State::UpdateFound), L"有更新");
    EXPECT_EQ(VersionCheckCaption(State::Failed), L"更新出错");
}

}  // namespace
}  // namespace wq
