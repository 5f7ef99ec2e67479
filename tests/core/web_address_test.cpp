/*
 * IsAllowedServerAddress accepts https to any non-empty host and plain http only to 127.x.x.x,
 * localhost or [::1]. The host must match as a whole, so "127.wq.example" and
 * "localhost.wq.example" fail. IsHttpLink accepts http or https links in any letter case, but not
 * an empty rest or a leading blank.
 */
#include "core/shell/web_address.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

// Other schemes such as ftp fail even on loopback.
TEST(WebAddressTest, ServerOnlyOverHttpsOrOnLoopback) {
    struct Case {
        const wchar_t* url;
        bool allowed;
    } cases[] = {
        {L"https://wq.example/uploads/ZR/ZRXML.txt", true},
        {L"HTTPS://wq.example:8443", true},
        {L"http://127.0.0.1:8080/x", true},
        {L"http://127.1.2.3/", true},
        {L"http://localhost/x", true},
        {L"http://[::1]:81/x", true},
        {L"http://wq.example/x", false},
        {L"http://127.wq.example/x", false},
        {L"http://127.0.0.1.wq.example/x", false},
        {L"http://localhost.wq.example/", false},
        {L"https://", false},
        {L"https:///path", false},
        {L"ftp://127.0.0.1/", false},
        {L"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAllowedServerAddress(c.url), c.allowed) << c.url;
}

// Script, file, path, share and mail addresses all fail, since only web links may open.
TEST(WebAddressTest, LinksOpenOnlyWhenTheyAreWebAddresses) {
    struct Case {
        const wchar_t* link;
        bool web;
    } cases[] = {
        {L"https://wq.example/down/new.zip", true},
        {L"http://wq.example/page.htm", true},
        {L"HTTP://WQ.EXAMPLE", true},
        {L"javascript:alert(1)", false},
        {L"file:///C:/Windows/notepad.exe", false},
        {L"C:\\Windows\\notepad.exe", false},
        {L"\\\\host\\share\\x.exe", false},
        {L"mailto:someone@wq.example", false},
        {L"http://", false},
        {L" https://wq.example", false},
        {L"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsHttpLink(c.link), c.web) << c.link;
}

}  // namespace
}  // namespace wq
