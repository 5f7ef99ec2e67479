// The maker's news file, read by position: the root element's first child is
// the entry, and the entry's child nodes in order are the picture (a Base64
// BMP file), the title, the message, the picture link, the text link and the
// version; a seventh node, when present, is the SHA-256 of the module the
// text link names. Names of elements never matter. An XML reader hands the
// document over as events; this builds the entry from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wq {

// The program's own version in the news file's numbering (1.0.037).
inline constexpr int kNewsOwnVersion = 10037;
// News files larger than this are refused unread.
inline constexpr size_t kMaxNewsFileBytes = 1024 * 1024;

struct NewsEntry {
    std::string picture;  // a BMP file, checked
    std::wstring title, message, pictureLink, textLink;
    int version = 0;
    std::wstring digest;  // empty when the entry has no seventh node

    // A version above the program's own asks whether to download it.
    bool OffersUpdate() const { return version > kNewsOwnVersion; }
    // The text link names a buoy module to download in place of a page.
    bool LinksModule() const;
};

enum class NewsFault {
    None,
    NotXml,       // the reader refused the document (malformed, DTD, too deep)
    NoEntry,      // no root, or the root's first child is not an element
    TooFewNodes,  // the entry has fewer than six child nodes
    BadPicture,   // not Base64, or not a BMP file
    BadVersion,   // the sixth node is not a decimal integer
};

// What the user is told when a news file cannot be shown.
std::wstring NewsFaultText(NewsFault fault);

class NewsBuilder {
  public:
    void StartElement();
    void EndElement();
    // Character data, CDATA included; blanks between elements are no node.
    void Text(std::wstring_view text);

    // After the document's end: the entry, or why there is none.
    NewsFault Finish(NewsEntry& entry) const;

  private:
    static constexpr int kNodes = 7;

    void StartNode();
    int depth_ = 0;         // elements open
    int rootChildren_ = 0;  // nodes seen directly in the root
    bool entryIsElement_ = false;
    int entryNodes_ = 0;  // nodes seen directly in the entry
    std::wstring texts_[kNodes];
};

}  // namespace wq
