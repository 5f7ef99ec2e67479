// The user guide's markup, read into pages. Lines beginning "# " open a
// chapter, "## " a section of it, "### " a subheading inside a page, "- " a
// list item; other lines make paragraphs, which blank lines end. Any bytes
// give a guide: broken UTF-8 turns into replacement characters and text
// before the first heading becomes a page of its own.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wq::help {

struct HelpBlock {
    enum class Kind { Paragraph, ListItem, Subheading };
    Kind kind = Kind::Paragraph;
    std::wstring text;
    bool operator==(const HelpBlock&) const = default;
};

struct HelpPage {
    std::wstring title;
    std::vector<HelpBlock> blocks;
    std::vector<HelpPage> sections;  // empty for a section
};

// The title given to text that comes before any heading, or to an empty heading.
inline constexpr std::wstring_view kUntitled = L"无标题";

std::vector<HelpPage> ParseHelpGuide(std::string_view utf8);

// A page as the reading pane shows it: the title, then the blocks, with blank
// lines between them and "\r\n" line ends. `bold` receives the title's and
// the subheadings' ranges (start, length) in the text.
struct PageText {
    std::wstring text;
    std::vector<std::pair<size_t, size_t>> bold;
};
PageText RenderHelpPage(const HelpPage& page);

}  // namespace wq::help
