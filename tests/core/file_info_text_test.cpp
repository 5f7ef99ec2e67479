#include <gtest/gtest.h>

#include <climits>

#include "core/text/size_text.h"
#include "core/text/version_text.h"

namespace wq {
namespace {

TEST(SizeText, EachUnitFromItsFirstByte) {
    struct Case {
        uint64_t bytes;
        const wchar_t* text;
    } cases[] = {
        {0, L""},
        {1, L"1   Byte(s)"},
        {1023, L"1023   Byte(s)"},
        {1024, L"1.00   KB"},
        {1536, L"1.50   KB"},
        {1048575, L"1024.00   KB"},
        {1048576, L"1.00   MB"},
        {1073741823, L"1024.00   MB"},
        {1073741824, L"1.00   GB"},
        {5ull << 30, L"5.00   GB"},  // beyond 32 bits
    };
    for (const Case& c : cases) EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

TEST(LastVersionNumber, TheLastPartWhenItIsANumber) {
    struct Case {
        const wchar_t* version;
        int number;
    } cases[] = {
        {L"1.0.0.37", 37},
        {L"5", 5},
        {L"1.0.beta", 0},
        {L"1.0. 12 ", 12},
        {L"", 0},
        {L"1.0.", 0},
        {L"2.-3", -3},
        {L"1.2147483647", INT_MAX},
        {L"1.2147483648", 0},
        {L"1.99999999999999999999", 0},
        {L"1.3a", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LastVersionNumber(c.version), c.number) << c.version;
}

}  // namespace
}  // namespace wq
