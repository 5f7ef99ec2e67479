// The text of one INI file with an index over its sections and keys.
// Edits splice the text, so lines the program does not touch stay as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wq {

// The keys of one section as the document held them when asked. Shared, not
// copied: listing a section costs nothing per key, and the list stays as it
// was when the document changes.
class IniKeys {
  public:
    using List = std::vector<std::wstring>;
    using value_type = std::wstring;
    using iterator = List::const_iterator;
    using const_iterator = List::const_iterator;

    IniKeys();
    explicit IniKeys(std::shared_ptr<const List> keys) : keys_(std::move(keys)) {}

    const_iterator begin() const { return keys_->begin(); }
    const_iterator end() const { return keys_->end(); }
    size_t size() const { return keys_->size(); }
    bool empty() const { return keys_->empty(); }
    const std::wstring& operator[](size_t index) const { return (*keys_)[index]; }
    operator const List&() const { return *keys_; }
    bool operator==(const List& other) const { return *keys_ == other; }

  private:
    std::shared_ptr<const List> keys_;
};

class IniSectionEdit;

// Section and key names as the INI rules compare them: without regard to
// letter case. Looking a name up folds it on the way and allocates nothing.
struct IniNameHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view name) const noexcept;
};
struct IniNameEqual {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const noexcept;
};
template <class Value>
using IniNameMap = std::unordered_map<std::wstring, Value, IniNameHash, IniNameEqual>;

class IniDocument {
  public:
    IniDocument() = default;
    explicit IniDocument(std::wstring text);

    const std::wstring& Text() const { return text_; }

    // Names match case-insensitively; with duplicates, the first one counts.
    std::optional<std::wstring_view> Find(std::wstring_view section, std::wstring_view key) const;
    IniKeys Keys(std::wstring_view section) const;
    std::vector<std::wstring> Sections() const;
    bool HasSection(std::wstring_view section) const;

    // Each returns whether the text changed; a nameless section or key is never written.
    bool Write(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    bool DeleteKey(std::wstring_view section, std::wstring_view key);
    bool EraseSection(std::wstring_view section);

    // Many changes to one section put into the text at once: n changes cost
    // one pass over the file instead of n. Inside `edit`, Find, Write and
    // DeleteKey behave as the document's own would, one after another.
    bool EditSection(std::wstring_view section, const std::function<void(IniSectionEdit&)>& edit);

  private:
    struct Span {
        uint32_t begin = 0;
        uint32_t size = 0;
    };
    struct Entry {
        Span line;  // including its line break
        Span key;
        Span value;
        // A comment ("; x=1") or a line without "=" is no key of the listing,
        // yet a write or a deletion of that name acts on it, and only a line
        // with "=" has a value.
        bool listed = true;
        bool hasValue = true;
    };
    struct Section {
        Span name;
        uint32_t headerBegin = 0;
        uint32_t end = 0;       // where the next header starts
        uint32_t appendAt = 0;  // just after the last non-blank line
        std::vector<Entry> entries;
        IniNameMap<uint32_t> firstEntry;  // key -> its first entry
        IniKeys keys;                     // the listed ones
    };

    void Reindex();
    IniKeys ListedKeys(const Section& section) const;
    std::wstring_view View(Span span) const { return {text_.data() + span.begin, span.size}; }
    const Section* FindSection(std::wstring_view name) const;
    const Entry* FindEntry(const Section& section, std::wstring_view key) const;
    void Splice(size_t at, size_t erase, std::wstring_view insert);

    std::wstring text_;
    std::vector<Section> sections_;
    IniNameMap<uint32_t> firstSection_;  // name -> its first section
};

// The lines of one section while IniDocument::EditSection changes them.
class IniSectionEdit {
  public:
    std::optional<std::wstring_view> Find(std::wstring_view key) const;
    bool Write(std::wstring_view key, std::wstring_view value);
    bool DeleteKey(std::wstring_view key);

  private:
    friend class IniDocument;
    struct Line {
        std::wstring text;  // without its line break
        std::wstring_view lineBreak;
        uint32_t keyBegin = 0, keySize = 0;  // in `text`; no key: a blank line
        uint32_t valueBegin = 0, valueSize = 0;
        bool hasValue = false;
        bool removed = false;
        std::wstring_view Key() const { return std::wstring_view(text).substr(keyBegin, keySize); }
        std::wstring_view Value() const {
            return std::wstring_view(text).substr(valueBegin, valueSize);
        }
    };
    static Line MakeLine(std::wstring text, std::wstring_view lineBreak);

    // `body`: the section's lines after its header.
    explicit IniSectionEdit(std::wstring_view body);
    const Line* FirstEntry(std::wstring_view key) const;
    // The section's lines as they now are; `afterLineBreak` says whether the
    // text before them ends a line.
    std::wstring Body(bool afterLineBreak) const;

    std::vector<Line> lines_;  // the section's own lines, then the ones added
    size_t ownLines_ = 0;
    size_t appendAt_ = 0;  // added lines go before this own line
    IniNameMap<std::vector<size_t>> entries_;  // key -> its lines, in order
    bool changed_ = false;
};

}  // namespace wq
