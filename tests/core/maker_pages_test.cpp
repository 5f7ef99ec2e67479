/*
 * Checks MakerPage, which joins a server address and a page path and gives an empty string unless
 * the address may be opened.
 */
#include "core/shell/maker_pages.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

TEST(MakerPagesTest, PagesOpenOnlyOnHttpsOrOnALoopbackHost) {
    struct Case {
        const wchar_t* server;
        const wchar_t* page;
    } cases[] = {
        {L"https://wq.example", L"https://wq.example/Demo/ZR_Demo.htm"},
        {L" HTTPS://wq.example/base/ ", L"HTTPS://wq.example/base/Demo/ZR_Demo.htm"},
        {L"http://127.0.0.1:8080", L"http://127.0.0.1:8080/Demo/ZR_Demo.htm"},
        {L"http://localhost", L"http://localhost/Demo/ZR_Demo.htm"},
        {L"http://[::1]:81", L"http://[::1]:81/Demo/ZR_Demo.htm"},
        {L"", L""},
        {L"http://wq.example", L""},
        {L"http://localhost.wq.example", L""},
        {L"https://", L""},
        {L"file://C:/Windows/notepad.exe", L""},
        {L"wq.example", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(MakerPage(c.server, kDemoPage), c.page) << c.server;
}

}  // namespace
}  // namespace wq
