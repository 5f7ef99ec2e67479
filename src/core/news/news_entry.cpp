/*
 * Builds a NewsEntry from XML reader events by position alone. NewsBuilder tracks element depth,
 * counts the root's child nodes and the first child's nodes, and gathers the text of up to seven
 * entry nodes. The reader calls StartElement, EndElement and Text in document order, and then
 * calls Finish once. Finish checks the picture and the version before it fills the entry, and
 * NewsFaultText turns any fault into the message shown to the user.
 */
#include "core/news/news_entry.h"

#include <charconv>

#include "core/picture/bmp_file.h"
#include "core/text/base64.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

// Empty text counts as white space.
bool IsWhiteSpace(std::wstring_view text) {
    for (wchar_t c : text)
        if (c != L' ' && c != L'\t' && c != L'\r' && c != L'\n') return false;
    return true;
}

// A decimal integer with optional sign and blanks around it.
std::optional<int> ParseVersion(std::wstring_view text) {
    text = TrimBlanks(text);
    std::string ascii;
    for (wchar_t c : text) {
        if (c > 0x7f) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    // from_chars rejects a leading '+', so it is removed first. A '-' sign is accepted, and text
    // that is empty, holds more than a number, or overflows int gives nullopt.
    if (ascii.starts_with('+')) ascii.erase(0, 1);
    int value = 0;
    const char* end = ascii.data() + ascii.size();
    auto [stop, error] = std::from_chars(ascii.data(), end, value);
    if (ascii.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

// Compares the last four characters with ".DLL" in any case; Finish has already trimmed textLink.
bool NewsEntry::LinksModule() const {
    return textLink.size() >= 4 &&
           EqualsNoCase(std::wstring_view(textLink).substr(textLink.size() - 4), L".DLL");
}

std::wstring NewsFaultText(NewsFault fault) {
    switch (fault) {
        case NewsFault::None:
            return {};
        case NewsFault::NotXml:
            return L"新闻文件不是合格的XML文档.";
        case NewsFault::NoEntry:
            return L"新闻文件中没有新闻条目.";
        case NewsFault::TooFewNodes:
            return L"新闻条目不足六项.";
        case NewsFault::BadPicture:
            return L"新闻图片不是Base64编码的BMP图片.";
        case NewsFault::BadVersion:
            return L"新闻版本号不是整数.";
    }
    return {};
}

// Depth 1 is inside the root, depth 2 inside the entry; a node starts at
// either depth, and text deeper down belongs to the entry's node it is in.
void NewsBuilder::StartNode() {
    // rootChildren_ counts every node in the root. Entry nodes are counted only while the root's
    // first child is an element, so nodes in later root children are never counted.
    if (depth_ == 1) {
        ++rootChildren_;
    } else if (depth_ == 2 && rootChildren_ == 1 && entryIsElement_) {
        ++entryNodes_;
    }
}

void NewsBuilder::StartElement() {
    StartNode();
    // Marks the entry only when the element just counted is the root's first child. If the first
    // child is text, no later element can become the entry.
    if (depth_ == 1 && rootChildren_ == 1) entryIsElement_ = true;
    ++depth_;
}

void NewsBuilder::EndElement() {
    // The guard keeps the depth from going below zero on an unmatched end event.
    if (depth_ > 0) --depth_;
}

void NewsBuilder::Text(std::wstring_view text) {
    // Text that is only blanks is no node in the root or the entry. Deeper down, such text is kept
    // as part of a node's text.
    if (depth_ <= 2 && IsWhiteSpace(text)) return;
    if (depth_ == 1 || depth_ == 2) StartNode();
    bool inEntry = rootChildren_ == 1 && entryIsElement_ && depth_ >= 2;
    // An element at depth 2 has already raised entryNodes_, so text inside it at depth 3 or deeper
    // lands in that node's slot. Nodes after the seventh are ignored.
    if (inEntry && entryNodes_ >= 1 && entryNodes_ <= kNodes) texts_[entryNodes_ - 1].append(text);
}

NewsFault NewsBuilder::Finish(NewsEntry& entry) const {
    if (!entryIsElement_) return NewsFault::NoEntry;
    // The seventh node is optional; when it is absent, texts_[6] stays empty and so does the
    // digest.
    if (entryNodes_ < 6) return NewsFault::TooFewNodes;
    std::optional<std::string> picture = DecodeBase64(texts_[0]);
    if (!picture || !IsBmpFile(*picture)) return NewsFault::BadPicture;
    std::optional<int> version = ParseVersion(texts_[5]);
    if (!version) return NewsFault::BadVersion;
    entry.picture = std::move(*picture);
    // The title and message keep their blanks, while the links and the digest are trimmed.
    entry.title = texts_[1];
    entry.message = texts_[2];
    entry.pictureLink = std::wstring(TrimBlanks(texts_[3]));
    entry.textLink = std::wstring(TrimBlanks(texts_[4]));
    entry.version = *version;
    entry.digest = std::wstring(TrimBlanks(texts_[6]));
    return NewsFault::None;
}

}  // namespace wq
