/*
 * Checks text conversion between wide strings, UTF-8 and UTF-16LE, case-insensitive comparison
 * across scripts, and DecodeText/EncodeText. DecodeText picks the encoding from a byte-order mark,
 * falling back to the ANSI codec, and EncodeText may switch the chosen encoding.
 */
#include "core/text/encoding.h"
#include "core/text/unicode.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

TEST(Unicode, Utf8AndUtf16RoundTripIncludingSupplementaryPlanes) {
    const std::wstring text = L"常用 Tools \u00e9 \U0001F600 end";
    EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
    EXPECT_EQ(Utf16LeToWide(WideToUtf16Le(text)), text);
    // U+1F600 becomes the surrogate pair D83D DE00, written low byte first as 3D D8 00 DE.
    EXPECT_EQ(WideToUtf16Le(L"\U0001F600"), std::string("\x3D\xD8\x00\xDE", 4));
}

// Each byte that cannot join a valid sequence gives one U+FFFD, so two bytes give two and three
// bytes give three.
TEST(Unicode, MalformedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(Utf8ToWide("a\xC3"), L"a\uFFFD");                    // cut short
    EXPECT_EQ(Utf8ToWide("\xC0\xAF"), L"\uFFFD\uFFFD");            // overlong
    EXPECT_EQ(Utf8ToWide("\xED\xA0\x80"), L"\uFFFD\uFFFD\uFFFD");  // surrogate
}

// Folding covers Latin, Latin Extended, Cyrillic and Greek capitals. Text without case, such as
// CJK, equals only itself, and distinct symbols stay unequal.
TEST(Unicode, CaseFoldingCoversTheScriptsOfNames) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        bool equal;
    } cases[] = {
        {L"Tools", L"tOOLS", true}, {L"ÉCOLE", L"école", true}, {L"ПРОГРАММЫ", L"программы", true},
        {L"ΑΒΓ", L"αβγ", true},     {L"Ĳ", L"ĳ", true},         {L"Ź", L"ź", true},
        {L"常用", L"常用", true},   {L"a", L"b", false},        {L"×", L"÷", false},
    };
    for (const Case& c : cases) EXPECT_EQ(EqualsNoCase(c.a, c.b), c.equal) << c.a << L" / " << c.b;
}

// Without a mark, the bytes are read through the codec and reported as Ansi. EncodeText takes the
// encoding by reference: "常用" cannot be held in Latin-1, so the encoding becomes Utf16LeBom and
// the bytes carry a mark that decodes back.
TEST(Encoding, MarkDecidesAndAnsiFallsBackToUtf16WhenTheCodePageCannotHoldTheText) {
    Latin1Codec latin1;
    EXPECT_EQ(DecodeText("\xFF\xFE"
                         "a\0"
                         "b\0",
                         latin1)
                  .encoding,
              TextEncoding::Utf16LeBom);
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF"
                         "\xC3\xA9",
                         latin1)
                  .text,
              L"é");
    auto ansi = DecodeText("caf\xE9", latin1);
    EXPECT_EQ(ansi.text, L"café");
    EXPECT_EQ(ansi.encoding, TextEncoding::Ansi);

    TextEncoding encoding = TextEncoding::Ansi;
    EXPECT_EQ(EncodeText(L"café", encoding, latin1), "caf\xE9");
    EXPECT_EQ(encoding, TextEncoding::Ansi);
    std::string bytes = EncodeText(L"常用", encoding, latin1);
    EXPECT_EQ(encoding, TextEncoding::Utf16LeBom);
    EXPECT_EQ(DecodeText(bytes, latin1).text, L"常用");
}

}  // namespace
}  // namespace wq
