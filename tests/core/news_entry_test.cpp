/*
 * Checks NewsBuilder, which receives start, end and text events (here from FeedMarkup) and on
 * Finish either fills a NewsEntry or returns a NewsFault. The tests also check the Base64 decoder
 * and IsBmpFile, which the builder relies on. Element names are never compared: the entry's child
 * nodes are taken by position. The six required nodes are a base64 bitmap, the title, the message,
 * the picture link, the text link and the version. A seventh node is kept as the digest, and any
 * beyond it are ignored.
 */
#include "core/news/news_entry.h"

#include <gtest/gtest.h>

#include "core/picture/bmp_file.h"
#include "core/text/base64.h"
#include "news_markup.h"

namespace wq {
namespace {

using test::Base64Text;
using test::FeedMarkup;
using test::MakeBmp;

// An 88 by 114 bitmap in base64, built once and shared by every entry below.
const std::wstring kPicture = Base64Text(MakeBmp(88, 114));

NewsFault Read(const std::wstring& markup, NewsEntry& entry) {
    NewsBuilder builder;
    FeedMarkup(markup, builder);
    return builder.Finish(entry);
}

// Builds an entry with all six nodes in order. The message holds a nested element, and `more` is
// appended after the version node to add a seventh or later node.
std::wstring Entry(const std::wstring& version,
                   const std::wstring& textLink = L"https://wq.example/n",
                   const std::wstring& more = L"") {
    return L"<i><p>" + kPicture +
           L"</p><t>标题</t><m>消息<b>加粗</b>文字</m><pl>https://wq.example/p</pl>"
           L"<tl>" +
           textLink + L"</tl><v>" + version + L"</v>" + more + L"</i>";
}

// Spaces around the version are dropped, and only the first entry is read, so the second item is
// ignored.
TEST(NewsEntryTest, ReadsTheSixNodesByPositionWhateverTheirNames) {
    NewsEntry entry;
    std::wstring file = L"<?xml version=\"1.0\"?>\n<news>\n  " + Entry(L" 10038 ") +
                        L"\n  <i>second entry ignored</i>\n</news>";
    ASSERT_EQ(Read(file, entry), NewsFault::None);
    EXPECT_EQ(entry.picture, MakeBmp(88, 114));
    EXPECT_EQ(entry.title, L"标题");
    // Text from nested elements is joined into the message with their tags removed.
    EXPECT_EQ(entry.message, L"消息加粗文字");
    EXPECT_EQ(entry.pictureLink, L"https://wq.example/p");
    EXPECT_EQ(entry.textLink, L"https://wq.example/n");
    EXPECT_EQ(entry.version, 10038);
    // Version 10038 offers an update, while 10037 in the next test does not.
    EXPECT_TRUE(entry.OffersUpdate());
    EXPECT_TRUE(entry.digest.empty());
}

// The digest node is trimmed like the version. The text link ending in ".DLL" makes LinksModule
// true even in upper case.
TEST(NewsEntryTest, VersionDecidesTheUpdateOfferAndASeventhNodeIsTheDigest) {
    NewsEntry entry;
    std::wstring digest(64, L'a');
    ASSERT_EQ(Read(L"<r>" +
                       Entry(L"10037", L"https://wq.example/FW/Ball.DLL",
                             L"<d> " + digest + L" </d><x>eighth ignored</x>") +
                       L"</r>",
                   entry),
              NewsFault::None);
    EXPECT_FALSE(entry.OffersUpdate());
    EXPECT_TRUE(entry.LinksModule());
    EXPECT_EQ(entry.digest, digest);
}

// Self-closing and empty elements still take their position, so the version is still found as the
// sixth node.
TEST(NewsEntryTest, EmptyNodesCountAndKeepTheirPlace) {
    NewsEntry entry;
    std::wstring file = L"<r><i><p>" + kPicture + L"</p><t/><m></m><pl/><tl/><v>10037</v></i></r>";
    ASSERT_EQ(Read(file, entry), NewsFault::None);
    EXPECT_TRUE(entry.title.empty() && entry.pictureLink.empty() && entry.textLink.empty());
    EXPECT_EQ(entry.version, 10037);
}

// NoEntry comes back for empty input, a root with no entry, or text where the entry should begin.
// TooFewNodes comes back for an entry with only two nodes. BadVersion covers trailing letters, an
// empty version and one past the integer range. BadPicture covers base64 that does not decode and
// bytes that are not a bitmap.
TEST(NewsEntryTest, RefusesEntriesItCannotShow) {
    std::wstring notBmp = Base64Text("plain text, not a picture");
    struct Case {
        std::wstring file;
        NewsFault fault;
    } cases[] = {
        {L"", NewsFault::NoEntry},
        {L"<r/>", NewsFault::NoEntry},
        {L"<r>text before the entry" + Entry(L"10037") + L"</r>", NewsFault::NoEntry},
        {L"<r><i><a>1</a><b>2</b></i></r>", NewsFault::TooFewNodes},
        {L"<r>" + Entry(L"10037x") + L"</r>", NewsFault::BadVersion},
        {L"<r>" + Entry(L"") + L"</r>", NewsFault::BadVersion},
        {L"<r>" + Entry(L"99999999999") + L"</r>", NewsFault::BadVersion},
        {L"<r><i><p>!!not base64!!</p><t/><m/><pl/><tl/><v>1</v></i></r>", NewsFault::BadPicture},
        {L"<r><i><p>" + notBmp + L"</p><t/><m/><pl/><tl/><v>1</v></i></r>", NewsFault::BadPicture},
    };
    for (const Case& c : cases) {
        NewsEntry entry;
        // Only the first 60 characters of a failing input are printed, since each entry carries a
        // whole base64 picture.
        EXPECT_EQ(Read(c.file, entry), c.fault) << c.file.substr(0, 60);
    }
}

// The link must end in ".dll", in any case; a link that merely contains ".dll", or the bare word
// "dll", does not count.
TEST(NewsEntryTest, ModuleLinksEndInDllWhateverTheCase) {
    for (auto [link, module] : {std::pair{L"https://x/a.dll", true},
                                {L"https://x/a.DlL", true},
                                {L"https://x/a.dll.htm", false},
                                {L"dll", false},
                                {L"", false}}) {
        NewsEntry entry;
        entry.textLink = link;
        EXPECT_EQ(entry.LinksModule(), module) << link;
    }
}

// Every length from 0 to 4 bytes, plus binary bytes, round-trips. Whitespace is skipped and
// padding may be left out entirely. Padding that is partial, leading, inside the text, after a
// full group or excessive is refused. So are a single leftover character, other symbols and
// non-ASCII letters.
TEST(Base64Test, DecodesWhatItEncodesAndRefusesTheRest) {
    for (std::string bytes : {"", "a", "ab", "abc", "abcd", "\xff\x00\x10 binary"}) {
        std::string text = EncodeBase64(bytes);
        // Base64 text is ASCII, so widening each byte on its own gives the same characters.
        std::optional<std::string> back = DecodeBase64(std::wstring(text.begin(), text.end()));
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, bytes);
    }
    EXPECT_EQ(DecodeBase64(L" Zm9v\r\nYmFy \n"), "foobar");
    EXPECT_EQ(DecodeBase64(L"Zm8"), "fo");  // padding may be left out
    for (const wchar_t* bad :
         {L"Zm9v!", L"Z", L"Zg=", L"=Zm9", L"Zm==Zm9v", L"Zm9v=", L"Zg===", L"中文"})
        EXPECT_FALSE(DecodeBase64(bad)) << bad;
}

// MakeBmp(3,2) has rows of 12 bytes, so 24 pixel bytes follow the 54-byte header. The offsets
// changed below are, by MakeBmp's layout, the signature at 0, the pixel offset at 10, the header
// size at 14, the width at 18, the height at 22 and the bit count at 28. A height of -2 at offset
// 22 is a top-down bitmap and must still be accepted.
TEST(BmpFileTest, AcceptsOnlyBitmapsWhosePixelsLieInTheFile) {
    std::string good = MakeBmp(3, 2);
    EXPECT_TRUE(IsBmpFile(good));
    auto changed = [&](size_t at, std::string bytes) {
        std::string copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    EXPECT_FALSE(IsBmpFile(good.substr(0, good.size() - 1)));              // pixels cut short
    EXPECT_FALSE(IsBmpFile(changed(0, "PM")));                             // not a bitmap
    EXPECT_FALSE(IsBmpFile(changed(18, std::string("\0\0\0\0", 4))));      // no width
    EXPECT_FALSE(IsBmpFile(changed(18, std::string("\x01\x10\0\0", 4))));  // 4097 wide
    EXPECT_FALSE(IsBmpFile(changed(28, std::string("\x07\0", 2))));        // 7 bits a pixel
    EXPECT_FALSE(IsBmpFile(changed(10, std::string("\xff\xff\0\0", 4))));  // pixels beyond the end
    EXPECT_FALSE(IsBmpFile(changed(14, std::string("\xff\0\0\0", 4))));    // header size
    EXPECT_FALSE(IsBmpFile("BM"));
    // Bottom-up and top-down both hold.
    EXPECT_TRUE(IsBmpFile(changed(22, std::string("\xfe\xff\xff\xff", 4))));
}

}  // namespace
}  // namespace wq
