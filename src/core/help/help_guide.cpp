/*
 * Parses the guide's line markup into chapters and sections, and renders one page as display text
 * with bold ranges. ParseHelpGuide drops a UTF-8 byte-order mark, converts the text to wide
 * characters and splits it into cleaned lines. It feeds those lines one by one to GuideBuilder,
 * which adds each block to the last chapter or that chapter's last section. RenderHelpPage needs
 * only a HelpPage and keeps no state between calls.
 */
#include "core/help/help_guide.h"

#include "core/text/unicode.h"

namespace wq::help {

namespace {

// Control characters would cut or garble the text in a Windows control; a
// tab reads as a blank.
std::wstring CleanLine(std::wstring_view line) {
    std::wstring out;
    out.reserve(line.size());
    for (wchar_t c : line) {
        if (c == L'\t')
            out.push_back(L' ');
        else if (c >= 0x20 && c != 0x7F)
            out.push_back(c);
    }
    return out;
}

std::vector<std::wstring> SplitLines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    // The loop runs up to size() inclusive, so a last line without a line end is still emitted.
    // For example, "a\r\nb" gives "a" and "b", a trailing "\n" adds a final empty line, and empty
    // text gives one empty line.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != L'\r' && text[i] != L'\n') continue;
        lines.push_back(CleanLine(text.substr(start, i - start)));
        // CR LF counts as one line end, while a lone CR or a lone LF each ends a line.
        if (i + 1 < text.size() && text[i] == L'\r' && text[i + 1] == L'\n') ++i;
        start = i + 1;
    }
    return lines;
}

// The rest of `line` after `marker`, or nothing when it does not begin so.
bool StripMarker(std::wstring_view line, std::wstring_view marker, std::wstring& rest) {
    // substr clamps to the line's length, so a line shorter than the marker simply fails to match.
    if (line.substr(0, marker.size()) != marker) return false;
    rest = std::wstring(TrimBlanks(line.substr(marker.size())));
    return true;
}

std::wstring TitleOrUntitled(std::wstring title) {
    return title.empty() ? std::wstring(kUntitled) : title;
}

// Chinese text wraps without blanks; Latin words need one between lines.
void AppendLine(std::wstring& text, std::wstring_view line) {
    // A blank goes in only when both the joined characters lie below U+2E80, where the CJK blocks
    // begin. Thus "see" + "below" becomes "see below", while Chinese lines join directly. line is
    // never empty here because Line calls this only for non-blank lines.
    if (!text.empty() && text.back() < 0x2E80 && line.front() < 0x2E80) text.push_back(L' ');
    text += line;
}

class GuideBuilder {
  public:
    void Line(const std::wstring& raw) {
        std::wstring_view line = TrimBlanks(raw);
        std::wstring rest;
        if (line.empty()) {
            // A blank line ends the open paragraph or list item, so the next text line starts a
            // new block.
            open_ = nullptr;
        } else if (StripMarker(line, L"# ", rest) || line == L"#") {
            chapters_.push_back({TitleOrUntitled(rest), {}, {}});
            open_ = nullptr;
        } else if (StripMarker(line, L"## ", rest) || line == L"##") {
            // A section before any chapter lands in an untitled chapter that Chapter() creates.
            Chapter().sections.push_back({TitleOrUntitled(rest), {}, {}});
            open_ = nullptr;
        } else if (StripMarker(line, L"### ", rest)) {
            // A subheading never stays open, and one with empty text is dropped by AddBlock.
            AddBlock(HelpBlock::Kind::Subheading, rest);
            open_ = nullptr;
        } else if (StripMarker(line, L"- ", rest)) {
            open_ = AddBlock(HelpBlock::Kind::ListItem, rest);
        } else if (open_) {
            AppendLine(open_->text, line);
        } else {
            // line is non-empty, so AddBlock returns a block here and later lines continue it.
            open_ = AddBlock(HelpBlock::Kind::Paragraph, std::wstring(line));
        }
    }

    std::vector<HelpPage> Take() { return std::move(chapters_); }

  private:
    HelpPage& Chapter() {
        // Text before the first heading gets an untitled chapter created for it here.
        if (chapters_.empty()) chapters_.push_back({std::wstring(kUntitled), {}, {}});
        return chapters_.back();
    }

    HelpPage& Page() {
        HelpPage& chapter = Chapter();
        // Once a chapter has a section, every later block goes to its last section and never back
        // to the chapter.
        return chapter.sections.empty() ? chapter : chapter.sections.back();
    }

    HelpBlock* AddBlock(HelpBlock::Kind kind, std::wstring text) {
        if (text.empty()) return nullptr;
        auto& blocks = Page().blocks;
        blocks.push_back({kind, std::move(text)});
        // open_ points into a blocks vector. Every push that could move that storage (a new
        // chapter, section, subheading or block) is followed by resetting or reassigning open_, so
        // it never dangles.
        return &blocks.back();
    }

    std::vector<HelpPage> chapters_;
    HelpBlock* open_ = nullptr;  // the block that a following line continues
};

}  // namespace

std::vector<HelpPage> ParseHelpGuide(std::string_view utf8) {
    // The three-byte UTF-8 byte-order mark is skipped so it does not reach the first line.
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    GuideBuilder builder;
    for (const std::wstring& line : SplitLines(Utf8ToWide(utf8))) builder.Line(line);
    return builder.Take();
}

PageText RenderHelpPage(const HelpPage& page) {
    PageText out;
    auto addBold = [&](const std::wstring& text) {
        // The start is recorded before appending, so it equals the text's length so far.
        out.bold.emplace_back(out.text.size(), text.size());
        out.text += text;
    };
    addBold(page.title);
    // A chapter without text of its own lists its sections.
    std::vector<HelpBlock> contents;
    // The section list is built only for a page without blocks of its own, as ListItem blocks
    // carrying the section titles.
    if (page.blocks.empty())
        for (const HelpPage& section : page.sections)
            contents.push_back({HelpBlock::Kind::ListItem, section.title});
    // Starting from Subheading makes the first block always follow the title after a blank line.
    auto previous = HelpBlock::Kind::Subheading;
    for (const HelpBlock& block : page.blocks.empty() ? contents : page.blocks) {
        // Only list item after list item takes a single line break. For example, title, "- a", "-
        // b" renders "Title\r\n\r\n• a\r\n• b".
        bool listGoesOn = previous == HelpBlock::Kind::ListItem && block.kind == previous;
        out.text += listGoesOn ? L"\r\n" : L"\r\n\r\n";
        previous = block.kind;
        if (block.kind == HelpBlock::Kind::Subheading)
            addBold(block.text);
        else
            out.text += (block.kind == HelpBlock::Kind::ListItem ? L"• " : L"") + block.text;
    }
    return out;
}

}  // namespace wq::help
