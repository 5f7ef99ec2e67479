// The text of one INI file with an index over its sections and keys.
// Edits splice the text, so lines the program does not touch stay as they were.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wq {

class IniDocument {
  public:
    IniDocument() = default;
    explicit IniDocument(std::wstring text);

    const std::wstring& Text() const { return text_; }

    // Names match case-insensitively; with duplicates, the first one counts.
    std::optional<std::wstring_view> Find(std::wstring_view section, std::wstring_view key) const;
    std::vector<std::wstring> Keys(std::wstring_view section) const;
    std::vector<std::wstring> Sections() const;
    bool HasSection(std::wstring_view section) const;

    // Each returns whether the text changed.
    bool Write(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    bool DeleteKey(std::wstring_view section, std::wstring_view key);
    bool EraseSection(std::wstring_view section);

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
        std::unordered_map<std::wstring, uint32_t> firstEntry;  // folded key -> entry
    };

    void Reindex();
    std::wstring_view View(Span span) const { return {text_.data() + span.begin, span.size}; }
    const Section* FindSection(std::wstring_view name) const;
    const Entry* FindEntry(const Section& section, std::wstring_view key) const;
    void Splice(size_t at, size_t erase, std::wstring_view insert);

    std::wstring text_;
    std::vector<Section> sections_;
    std::unordered_map<std::wstring, uint32_t> firstSection_;  // folded name -> section
};

}  // namespace wq
