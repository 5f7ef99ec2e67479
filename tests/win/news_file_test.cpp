// The news file through the system's XML reader: documents it must read,
// and malformed, huge and hostile ones (entity expansion, external
// entities) that it must refuse quickly and without a crash.
#include "platform/news_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "../core/news_markup.h"

namespace wq {
namespace {

// Builds one <item> with every field: a base64 BMP picture, a title with an escaped ampersand,
// CDATA text that holds markup, two links and a 64-character digest. The version goes in
// unchanged, so callers can pad it or put an entity reference there.
std::string Entry(const std::string& version) {
    return "<item><pic>" + EncodeBase64(test::MakeBmp(88, 114)) +
           "</pic><title>新版本 &amp; 新闻</title><text><![CDATA[<b>不是标签</b>]]></text>"
           "<plink>https://wq.example/p</plink><tlink>https://wq.example/FW/a.dll</tlink>"
           "<ver>" +
           version + "</ver><sha>" + std::string(64, 'e') + "</sha></item>";
}

// The byte-order mark, declaration, comment and CRLF line ends must all be accepted. The version "
// 10038 " shows that the surrounding spaces are trimmed before the number is read.
TEST(NewsFileTest, ReadsEntitiesCdataAndUtf8LikeAnyXmlDocument) {
    std::string file =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- news -->\r\n"
        "<news>\r\n  " +
        Entry(" 10038 ") + "\r\n</news>\r\n";
    NewsEntry entry;
    ASSERT_EQ(ReadNewsXml(file, entry), NewsFault::None);
    EXPECT_EQ(entry.title, L"新版本 & 新闻");
    // CDATA content comes through as literal text, tags included.
    EXPECT_EQ(entry.message, L"<b>不是标签</b>");
    EXPECT_EQ(entry.version, 10038);
    EXPECT_TRUE(entry.LinksModule());
    EXPECT_EQ(entry.digest, std::wstring(64, L'e'));
    EXPECT_EQ(entry.picture, test::MakeBmp(88, 114));
}

TEST(NewsFileTest, RefusesWhatIsNoPlainXmlDocument) {
    // Ten levels of ten references each: 10^9 copies if anything expanded them.
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE n [\n<!ENTITY a0 \"lol\">\n";
    for (int level = 1; level < 10; ++level) {
        laughs += "<!ENTITY a" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) laughs += "&a" + std::to_string(level - 1) + ";";
        laughs += "\">\n";
    }
    // The body refers only to &a9;, the top level. The two-second limit below is what catches
    // expansion, since expanding it before refusing would take far longer.
    laughs += "]>\n<n><item><p>&a9;</p><b/><c/><d/><e/><f>1</f></item></n>";
    // The version field refers to an external entity that names a local file; the whole document
    // must be refused.
    std::string external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE n [<!ENTITY x SYSTEM "
        "\"file:///C:/windows/win.ini\">]>\n<n>" +
        Entry("&x;") + "</n>";
    std::string deep;
    // 100000 opening tags and no closing ones, so the file is malformed as well as deep, and it
    // must be refused without a crash.
    for (int i = 0; i < 100000; ++i) deep += "<d>";
    // The entry itself is valid; only the padding pushes the file past kMaxNewsFileBytes, so size
    // alone must cause the refusal.
    std::string huge =
        "<n>" + Entry("10037") + "<pad>" + std::string(kMaxNewsFileBytes, 'x') + "</pad></n>";
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"entity expansion", laughs},
        {"external entity", external},
        {"mismatched tags", "<n><item></n></item>"},
        {"two roots", "<n>" + Entry("10037") + "</n><n/>"},
        {"binary", std::string("\0\1\2\xff\xfe", 5)},
        {"100000 levels deep", deep},
        {"over 1 MB", huge},
    };
    // Each case must give NotXml within two seconds on the steady clock, so a slow refusal fails
    // just as a wrong answer does.
    for (const Case& c : cases) {
        auto started = std::chrono::steady_clock::now();
        NewsEntry entry;
        EXPECT_EQ(ReadNewsXml(c.file, entry), NewsFault::NotXml) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << c.what;
    }
}

TEST(NewsFileTest, AMissingFileIsNoNews) {
    NewsEntry entry;
    // A file that cannot be opened gives the same NotXml fault as unreadable content.
    EXPECT_EQ(ReadNewsFile(L"C:\\no such folder\\ZRINFO.xml", entry), NewsFault::NotXml);
}

}  // namespace
}  // namespace wq
