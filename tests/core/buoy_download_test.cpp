/*
 * Tests two checks on a downloaded module: BuoyModuleFileName takes a file name from an address,
 * and DigestMatches compares an expected hex digest with the actual one. A null name in the cases
 * means the address must be refused.
 */
#include "core/shell/buoy_download.h"

#include <gtest/gtest.h>

#include <cwctype>

namespace wq {
namespace {

TEST(BuoyModuleFileName, APlainModuleNameAfterTheLastSlash) {
    struct Case {
        const wchar_t* address;
        const wchar_t* name;  // null: refused
    } cases[] = {
        {L"https://x.example/buoys/Fish.dll", L"Fish.dll"},
        {L"https://x.example/buoys/浮标.DLL", L"浮标.DLL"},
        {L"Fish.dll", L"Fish.dll"},
        {L"https://x.example/buoys/", nullptr},
        {L"https://x.example/buoys/.dll", nullptr},
        {L"https://x.example/buoys/Fish.exe", nullptr},
        {L"https://x.example/buoys/Fish.dll.exe", nullptr},
        {L"https://x.example/buoys/..\\..\\Zr_Start.dll", nullptr},
        {L"https://x.example/buoys/sub\\Fish.dll", nullptr},
        {L"https://x.example/C:Fish.dll", nullptr},
        {L"https://x.example/Fish.txt:evil.dll", nullptr},
        {L"https://x.example/..dll", nullptr},
        {L"https://x.example/a..dll", nullptr},
        {L"https://x.example/NUL.dll", nullptr},
        {L"https://x.example/com1.dll", nullptr},
        {L"https://x.example/Fish?.dll", nullptr},
        {L"https://x.example/Fish.dll?v=2", nullptr},
        {L"https://x.example/ Fish .dll ", nullptr},
        {L"", nullptr},
    };
    // Taken together, the cases accept only the plain text after the last slash that ends in .dll
    // in any letter case. They refuse a backslash, colon, question mark, query, surrounding
    // spaces, double dot or empty stem, and reserved device names such as NUL or com1.
    for (const Case& c : cases) {
        std::optional<std::wstring> name = BuoyModuleFileName(c.address);
        if (c.name)
            EXPECT_EQ(name, std::wstring(c.name)) << c.address;
        else
            EXPECT_FALSE(name) << c.address << " gave " << name.value_or(L"");
    }
}

TEST(DigestMatches, SixtyFourHexDigitsOfTheSameValueInEitherCase) {
    const std::wstring actual = L"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    std::wstring upper = actual;
    for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));
    std::wstring other = actual;
    // Only the final digit differs, so a match must compare every digit.
    other.back() = L'9';
    struct Case {
        std::wstring expected;
        bool matches;
    } cases[] = {
        {actual, true},         {upper, true},
        {other, false},         {actual.substr(1), false},
        {actual + L"0", false}, {L" " + actual.substr(1), false},
        {L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DigestMatches(c.expected, actual), c.matches) << c.expected;
    // Two empty strings are equal and still do not match, so a digest of the full length is
    // required.
    EXPECT_FALSE(DigestMatches(L"", L""));
}

}  // namespace
}  // namespace wq
