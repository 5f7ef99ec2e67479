/*
 * Tests ParseHelpGuide, which reads UTF-8 markup into chapters holding blocks and sections, and
 * RenderHelpPage, which lays a page out as text with bold ranges. Parsed guides are compared
 * through Outline, a flat list of lines, so a mismatch shows which block differs.
 */
#include "core/help/help_guide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wq::help {
namespace {

using Kind = HelpBlock::Kind;

// A guide flattened to one line per page and block, so that a case reads as
// what the tree holds: "# title", "## title", "p text", "- text", "h text".
std::vector<std::wstring> Outline(const std::vector<HelpPage>& chapters) {
    std::vector<std::wstring> out;
    auto blocks = [&](const HelpPage& page) {
        for (const HelpBlock& block : page.blocks) {
            // Every kind other than paragraph and list item is marked h.
            std::wstring mark = block.kind == Kind::Paragraph  ? L"p "
                                : block.kind == Kind::ListItem ? L"- "
                                                               : L"h ";
            out.push_back(mark + block.text);
        }
    };
    for (const HelpPage& chapter : chapters) {
        out.push_back(L"# " + chapter.title);
        blocks(chapter);
        for (const HelpPage& section : chapter.sections) {
            // Sections must not hold sections of their own, because the outline shows only two
            // levels.
            EXPECT_TRUE(section.sections.empty());
            out.push_back(L"## " + section.title);
            blocks(section);
        }
    }
    return out;
}

struct GuideCase {
    const char* name;
    std::string text;
    std::vector<std::wstring> outline;
};

TEST(HelpGuideTest, ReadsMarkupIntoPages) {
    // Lines of Latin words are joined with a blank, and lines next to Chinese text with none. A
    // marker needs a blank after it, an empty heading becomes 无标题, text before any heading opens
    // an untitled chapter, and bad bytes become U+FFFD.
    const std::vector<GuideCase> cases = {
        {"empty", "", {}},
        {"blank lines only", "\n \n\t\n", {}},
        {"chapters, sections and paragraphs",
         "# 快速入门\n引言\n\n## 第一步\n点这里。\n\n第二段\n# 热键\n## 显示\n按下",
         {L"# 快速入门", L"p 引言", L"## 第一步", L"p 点这里。", L"p 第二段", L"# 热键", L"## 显示",
          L"p 按下"}},
        {"lines of a paragraph join; Latin words keep a blank",
         "# A\n中文第一行\n第二行\nplain words\ngo on\n",
         {L"# A", L"p 中文第一行第二行plain words go on"}},
        {"list items, continued lines, paragraph after",
         "# A\n- one\n  more\n- 二\n\nafter",
         {L"# A", L"- one more", L"- 二", L"p after"}},
        {"subheading ends the paragraph before it",
         "# A\ntext\n### Sub\ntext",
         {L"# A", L"p text", L"h Sub", L"p text"}},
        {"no heading: an untitled chapter",
         "just text\n## S\nx",
         {L"# 无标题", L"p just text", L"## S", L"p x"}},
        {"empty headings are untitled", "#\n##   \n", {L"# 无标题", L"## 无标题"}},
        {"markers need their blank", "#A\n-b\n####", {L"# 无标题", L"p #A -b ####"}},
        {"CRLF and lone CR", "# A\r\none\r\n\r\ntwo\rthree", {L"# A", L"p one", L"p two three"}},
        {"BOM", "\xEF\xBB\xBF# A\nx", {L"# A", L"p x"}},
        {"junk bytes become replacement characters",
         "# \xFF\xC3\n\xE4\xB8",
         {L"# \uFFFD\uFFFD", L"p \uFFFD\uFFFD"}},
        {"control characters dropped, tabs are blanks",
         std::string("# A\x01\x7F\nx\ty\0z", 11),
         {L"# A", L"p x yz"}},
    };
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Outline(ParseHelpGuide(c.text)), c.outline);
    }
}

TEST(HelpGuideTest, AnyBytesGiveAGuide) {
    std::string bytes;
    // 4096 bytes from a fixed formula are read in 300-byte windows every 97 bytes, and each window
    // must parse without empty titles or empty blocks.
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 256));
    for (size_t cut = 0; cut < bytes.size(); cut += 97) {
        for (const HelpPage& chapter : ParseHelpGuide(bytes.substr(cut, 300))) {
            EXPECT_FALSE(chapter.title.empty());
            for (const HelpBlock& block : chapter.blocks) EXPECT_FALSE(block.text.empty());
        }
    }
}

TEST(HelpGuideTest, RendersAPageWithBoldTitleAndSubheadings) {
    HelpPage page{L"热键",
                  {{Kind::Paragraph, L"说明"},
                   {Kind::ListItem, L"一"},
                   {Kind::ListItem, L"二"},
                   {Kind::Subheading, L"小节"},
                   {Kind::Paragraph, L"完"}},
                  {}};
    PageText shown = RenderHelpPage(page);
    // The title, blocks and subheadings are parted by blank lines, but list items in a row are
    // parted by one line end, each with a bullet.
    EXPECT_EQ(shown.text, L"热键\r\n\r\n说明\r\n\r\n• 一\r\n• 二\r\n\r\n小节\r\n\r\n完");
    ASSERT_EQ(shown.bold.size(), 2u);
    // Each bold entry is a start and a length in the text: one for the title and one for each
    // subheading.
    EXPECT_EQ(shown.text.substr(shown.bold[0].first, shown.bold[0].second), L"热键");
    EXPECT_EQ(shown.text.substr(shown.bold[1].first, shown.bold[1].second), L"小节");
}

TEST(HelpGuideTest, AChapterWithoutTextListsItsSections) {
    HelpPage chapter{L"热键", {}, {{L"显示", {}, {}}, {L"运行", {}, {}}}};
    // Without blocks, a chapter shows its section titles as a bullet list; with no sections
    // either, it shows only its title.
    EXPECT_EQ(RenderHelpPage(chapter).text, L"热键\r\n\r\n• 显示\r\n• 运行");
    EXPECT_EQ(RenderHelpPage(HelpPage{L"空", {}, {}}).text, L"空");
}

}  // namespace
}  // namespace wq::help
