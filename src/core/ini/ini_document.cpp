/*
 * Keeps an INI file as one wide string and rebuilds an index of offsets into it after each change.
 * Reindex walks the lines once, recording each section's header, end and append point, and each
 * entry's line, key and value spans, with case-folding maps to the first section or entry of a
 * name. Write and DeleteKey splice the text and reindex, and EraseSection erases its spans and
 * reindexes, so untouched bytes, comments and line breaks survive. IniSectionEdit copies one
 * section's body into separate lines, applies a batch of edits to them, and hands back the body
 * that EditSection puts in with one replace and one reindex.
 */
#include "core/ini/ini_document.h"

#include <algorithm>

#include "core/text/unicode.h"

namespace wq {
namespace {

// The break used for every line the document adds, whatever breaks the file already has.
constexpr std::wstring_view kNewLine = L"\r\n";

// Keys and values live on one line: a line break inside one would create keys.
// A lone "\r" ends no line, so a key or value read with one is written back
// with it.
std::wstring OneLine(std::wstring_view text) {
    std::wstring line(TrimBlanks(text));
    // Only "\n" and the "\r" of a "\r\n" pair become spaces, so "a\r\nb" becomes "a  b" while
    // "a\rb" is kept as it is.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == L'\n' || (line[i] == L'\r' && i + 1 < line.size() && line[i + 1] == L'\n'))
            line[i] = L' ';
    }
    return line;
}

// A line of a section that is no header: its key (empty for a blank line or
// one without a name) and, after the first "=", its value.
struct EntryLine {
    std::wstring_view key, value;
    bool hasValue = false;
    bool listed = false;  // comments and lines without "=" are not
};

// Only the first "=" splits, so "  Name = x=1 " gives key "Name" and value "x=1". A comment line
// is indexed under its whole text before "=", so "; x=1" has key "; x".
EntryLine ParseEntryLine(std::wstring_view line) {
    line = TrimBlanks(line);
    EntryLine entry;
    size_t equals = line.find(L'=');
    entry.key = TrimBlanks(line.substr(0, equals));
    entry.hasValue = equals != std::wstring_view::npos;
    // Without "=" the value is an empty view at the line's end, so its offset still falls inside
    // the line for the span code.
    entry.value = entry.hasValue ? TrimBlanks(line.substr(equals + 1)) : line.substr(line.size());
    entry.listed = entry.hasValue && !line.starts_with(L';');
    return entry;
}

// A trailing lone "\r" is no break, so it stays part of the line's text.
std::wstring_view LineBreakOf(std::wstring_view line) {
    if (line.ends_with(L"\r\n")) return kNewLine;
    if (line.ends_with(L'\n')) return L"\n";
    return {};
}

}  // namespace

size_t IniNameHash::operator()(std::wstring_view name) const noexcept {
    // Each character is folded before hashing, so names that differ only in case land in the same
    // bucket, as IniNameEqual requires.
    size_t hash = 14695981039346656037ULL;  // FNV-1a over the folded characters
    for (wchar_t c : name) {
        hash ^= static_cast<size_t>(FoldCase(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool IniNameEqual::operator()(std::wstring_view a, std::wstring_view b) const noexcept {
    return EqualsNoCase(a, b);
}

IniKeys::IniKeys() {
    // Every default IniKeys shares this one empty list, so asking for the keys of an absent
    // section allocates nothing.
    static const auto none = std::make_shared<const List>();
    keys_ = none;
}

IniDocument::IniDocument(std::wstring text) : text_(std::move(text)) {
    Reindex();
}

// Every span is a uint32_t offset into text_, so the Section and Entry pointers handed out by
// FindSection and FindEntry are only good until text_ next changes.
void IniDocument::Reindex() {
    sections_.clear();
    firstSection_.clear();
    const size_t size = text_.size();
    size_t pos = 0;
    while (pos < size) {
        size_t lineEnd = text_.find(L'\n', pos);
        size_t next = lineEnd == std::wstring::npos ? size : lineEnd + 1;
        std::wstring_view raw(text_.data() + pos,
                              (lineEnd == std::wstring::npos ? size : lineEnd) - pos);
        std::wstring_view line = TrimBlanks(raw);
        // Turns a view taken from text_ back into its offset; it only works for views into text_.
        auto offsetOf = [&](std::wstring_view part) {
            return static_cast<uint32_t>(part.data() - text_.data());
        };
        // As other INI readers see it: "[" up to the last "]" of the line; without
        // a "]" the line is no header. A header with an empty name still ends the
        // section before it, but no name reaches what follows.
        const size_t close = line.starts_with(L'[') ? line.rfind(L']') : std::wstring_view::npos;
        if (close != std::wstring_view::npos) {
            // The section before ends where this header line begins, so its end covers the blank
            // lines and comments before the header.
            if (!sections_.empty()) sections_.back().end = static_cast<uint32_t>(pos);
            std::wstring_view name = TrimBlanks(line.substr(1, close - 1));
            Section section;
            section.name = {offsetOf(name), static_cast<uint32_t>(name.size())};
            section.headerBegin = static_cast<uint32_t>(pos);
            // appendAt starts just after the header line and moves past each later non-blank line,
            // so blank lines at a section's end stay after any added key.
            section.appendAt = static_cast<uint32_t>(next);
            if (!name.empty()) {
                // try_emplace keeps the first section of a name, so a later duplicate header is
                // indexed but never found by name.
                firstSection_.try_emplace(std::wstring(name),
                                          static_cast<uint32_t>(sections_.size()));
            }
            sections_.push_back(std::move(section));
        } else if (!sections_.empty() && !line.empty()) {
            Section& section = sections_.back();
            section.appendAt = static_cast<uint32_t>(next);
            EntryLine parsed = ParseEntryLine(line);
            // A line such as "=v" has an empty key: it moves appendAt but cannot be looked up.
            if (!parsed.key.empty()) {
                Entry entry{{static_cast<uint32_t>(pos), static_cast<uint32_t>(next - pos)},
                            {offsetOf(parsed.key), static_cast<uint32_t>(parsed.key.size())},
                            {offsetOf(parsed.value), static_cast<uint32_t>(parsed.value.size())},
                            parsed.listed,
                            parsed.hasValue};
                // As with sections, the first entry of a key wins and later duplicates are only
                // kept in entries.
                section.firstEntry.try_emplace(std::wstring(parsed.key),
                                               static_cast<uint32_t>(section.entries.size()));
                section.entries.push_back(entry);
            }
        }
        pos = next;
    }
    if (!sections_.empty()) sections_.back().end = static_cast<uint32_t>(size);
    // Keys are listed only after every entry exists; each list copies the key text, so it outlives
    // later splices.
    for (Section& section : sections_) section.keys = ListedKeys(section);
}

IniKeys IniDocument::ListedKeys(const Section& section) const {
    auto keys = std::make_shared<IniKeys::List>();
    keys->reserve(section.entries.size());
    for (const Entry& entry : section.entries) {
        if (entry.listed) keys->emplace_back(View(entry.key));
    }
    return IniKeys(std::move(keys));
}

const IniDocument::Section* IniDocument::FindSection(std::wstring_view name) const {
    // The name is trimmed before the lookup, so " Main " finds [Main].
    auto it = firstSection_.find(TrimBlanks(name));
    return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

const IniDocument::Entry* IniDocument::FindEntry(const Section& section,
                                                 std::wstring_view key) const {
    auto it = section.firstEntry.find(TrimBlanks(key));
    return it == section.firstEntry.end() ? nullptr : &section.entries[it->second];
}

std::optional<std::wstring_view> IniDocument::Find(std::wstring_view section,
                                                   std::wstring_view key) const {
    const Section* found = FindSection(section);
    if (!found) return std::nullopt;
    const Entry* entry = FindEntry(*found, key);
    // A key line without "=" is found but has no value, so it reads as absent.
    if (!entry || !entry->hasValue) return std::nullopt;
    return View(entry->value);
}

IniKeys IniDocument::Keys(std::wstring_view section) const {
    const Section* found = FindSection(section);
    return found ? found->keys : IniKeys();
}

std::vector<std::wstring> IniDocument::Sections() const {
    std::vector<std::wstring> names;
    names.reserve(sections_.size());
    for (const Section& section : sections_) {
        // Headers with an empty name such as "[]" are skipped; a duplicated name appears once per
        // header.
        if (section.name.size > 0) names.emplace_back(View(section.name));
    }
    return names;
}

bool IniDocument::HasSection(std::wstring_view section) const {
    return FindSection(section) != nullptr;
}

void IniDocument::Splice(size_t at, size_t erase, std::wstring_view insert) {
    text_.replace(at, erase, insert);
    Reindex();
}

bool IniDocument::Write(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
    const std::wstring cleanKey = OneLine(key);
    const std::wstring cleanValue = OneLine(value);
    // No reader finds a nameless section or key: writing one would only pile up lines.
    if (cleanKey.empty() || TrimBlanks(section).empty()) return false;
    const Section* found = FindSection(section);
    if (!found) {
        std::wstring added;
        // When the file's last line has no break, one is added first so the new header starts its
        // own line.
        if (!text_.empty() && text_.back() != L'\n') added += kNewLine;
        added += L'[' + OneLine(section) + L']' + std::wstring(kNewLine);
        added += cleanKey + L'=' + cleanValue + std::wstring(kNewLine);
        Splice(text_.size(), 0, added);
        return true;
    }
    if (const Entry* entry = FindEntry(*found, cleanKey)) {
        // An equal value leaves the text alone and returns false, so the caller writes no file.
        if (entry->hasValue && View(entry->value) == cleanValue) return false;
        // Keep the stored spelling of the key; replace the rest of the line.
        std::wstring line = std::wstring(View(entry->key)) + L'=' + cleanValue;
        // A lone "\r" is part of the value, not the line's break.
        size_t keep = entry->line.size - LineBreakOf(View(entry->line)).size();
        // For "k=v\r\n" only "k=v" is replaced, so the line keeps its own break.
        Splice(entry->line.begin, keep, line);
        return true;
    }
    std::wstring added;
    size_t at = found->appendAt;
    // appendAt can follow the file's last line when that line has no break; a break is put in
    // first.
    if (at > 0 && text_[at - 1] != L'\n') added += kNewLine;
    added += cleanKey + L'=' + cleanValue + std::wstring(kNewLine);
    Splice(at, 0, added);
    return true;
}

bool IniDocument::DeleteKey(std::wstring_view section, std::wstring_view key) {
    const Section* found = FindSection(section);
    const Entry* entry = found ? FindEntry(*found, key) : nullptr;
    if (!entry) return false;
    // The whole line goes, break included; a later duplicate of the key then becomes the one
    // found.
    Splice(entry->line.begin, entry->line.size, {});
    return true;
}

bool IniDocument::EraseSection(std::wstring_view section) {
    // Every section of that name goes, so no later duplicate takes its place.
    const std::wstring folded = FoldCaseCopy(TrimBlanks(section));
    if (folded.empty()) return false;
    bool erased = false;
    // Going from the last section back keeps the offsets of the earlier ones valid while text is
    // erased.
    for (size_t i = sections_.size(); i-- > 0;) {
        const Section& candidate = sections_[i];
        if (FoldCaseCopy(View(candidate.name)) != folded) continue;
        // end reaches the next header, so comments and blank lines after the section's last key go
        // with it.
        text_.erase(candidate.headerBegin, candidate.end - candidate.headerBegin);
        erased = true;
    }
    if (erased) Reindex();
    return erased;
}

bool IniDocument::EditSection(std::wstring_view section,
                              const std::function<void(IniSectionEdit&)>& edit) {
    if (TrimBlanks(section).empty()) return false;
    const Section* found = FindSection(section);
    // With no such section the body is an empty range at the end of the text, so the edit starts
    // from no lines.
    size_t bodyBegin = text_.size(), bodyEnd = text_.size();
    if (found) {
        size_t headerEnd = text_.find(L'\n', found->headerBegin);
        bodyBegin = headerEnd == std::wstring::npos ? text_.size() : headerEnd + 1;
        bodyEnd = found->end;
    }
    IniSectionEdit lines(std::wstring_view(text_).substr(bodyBegin, bodyEnd - bodyBegin));
    edit(lines);
    // An edit that changed nothing leaves the text alone and skips the reindex.
    if (!lines.changed_) return false;
    if (found) {
        // When the header is the file's last line without a break, bodyBegin is text_.size() and
        // no "\n" precedes it, so Body adds one before any added line.
        bool afterLineBreak = bodyBegin > 0 && text_[bodyBegin - 1] == L'\n';
        text_.replace(bodyBegin, bodyEnd - bodyBegin, lines.Body(afterLineBreak));
    } else {
        if (!text_.empty() && text_.back() != L'\n') text_ += kNewLine;
        // A new section's body follows a fresh break, so Body is told a line has just ended.
        text_ += L'[' + OneLine(section) + L']' + std::wstring(kNewLine) + lines.Body(true);
    }
    Reindex();
    return true;
}

// Key and value are stored as offsets into the line's own text, so a Line can be moved or copied
// without its views pointing at freed memory.
IniSectionEdit::Line IniSectionEdit::MakeLine(std::wstring text, std::wstring_view lineBreak) {
    Line line;
    line.text = std::move(text);
    line.lineBreak = lineBreak;
    EntryLine parsed = ParseEntryLine(line.text);
    auto offsetOf = [&](std::wstring_view part) {
        return static_cast<uint32_t>(part.data() - line.text.data());
    };
    line.keyBegin = offsetOf(parsed.key);
    line.keySize = static_cast<uint32_t>(parsed.key.size());
    line.valueBegin = offsetOf(parsed.value);
    line.valueSize = static_cast<uint32_t>(parsed.value.size());
    line.hasValue = parsed.hasValue;
    return line;
}

// Splits the body the way Reindex splits the file, but keeps blank and comment lines as Lines too,
// so Body can write the section back unchanged.
IniSectionEdit::IniSectionEdit(std::wstring_view body) {
    size_t pos = 0;
    while (pos < body.size()) {
        size_t lineEnd = body.find(L'\n', pos);
        size_t next = lineEnd == std::wstring_view::npos ? body.size() : lineEnd + 1;
        std::wstring_view raw = body.substr(pos, next - pos);
        // The break is always kNewLine, the literal "\n" or empty, never a view into the body, so
        // it outlives the body text.
        std::wstring_view lineBreak = LineBreakOf(raw);
        lines_.push_back(
            MakeLine(std::wstring(raw.substr(0, raw.size() - lineBreak.size())), lineBreak));
        pos = next;
    }
    ownLines_ = lines_.size();
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Every line of a key is listed in order, so after a DeleteKey the next duplicate is
        // found, as in the document.
        if (lines_[i].keySize > 0) entries_[std::wstring(lines_[i].Key())].push_back(i);
    }
}

const IniSectionEdit::Line* IniSectionEdit::FirstEntry(std::wstring_view key) const {
    auto it = entries_.find(TrimBlanks(key));
    // A key whose lines were all deleted keeps an empty list and reads as absent.
    return it == entries_.end() || it->second.empty() ? nullptr : &lines_[it->second.front()];
}

std::optional<std::wstring_view> IniSectionEdit::Find(std::wstring_view key) const {
    const Line* line = FirstEntry(key);
    if (!line || !line->hasValue) return std::nullopt;
    return line->Value();
}

bool IniSectionEdit::Write(std::wstring_view key, std::wstring_view value) {
    const std::wstring cleanKey = OneLine(key);
    const std::wstring cleanValue = OneLine(value);
    if (cleanKey.empty()) return false;
    auto found = entries_.find(std::wstring_view(cleanKey));
    if (found != entries_.end() && !found->second.empty()) {
        Line& line = lines_[found->second.front()];
        // As in the document, an equal value changes nothing and returns false.
        if (line.hasValue && line.Value() == cleanValue) return false;
        // Keep the stored spelling of the key; replace the rest of the line.
        line = MakeLine(std::wstring(line.Key()) + L'=' + cleanValue, line.lineBreak);
    } else {
        // The document adds after the last line that is there and not blank:
        // an added line while one is left, else the last such own line.
        bool addedLeft = std::any_of(lines_.begin() + ownLines_, lines_.end(),
                                     [](const Line& line) { return !line.removed; });
        // While an added line remains, appendAt_ stays put so new lines follow it. Otherwise it
        // steps back over trailing blank or removed own lines: own lines "a=1", "", "" give
        // appendAt_ 1.
        if (!addedLeft) {
            appendAt_ = ownLines_;
            while (appendAt_ > 0 && (lines_[appendAt_ - 1].removed ||
                                     TrimBlanks(lines_[appendAt_ - 1].text).empty()))
                --appendAt_;
        }
        // Added lines always end with kNewLine.
        lines_.push_back(MakeLine(cleanKey + L'=' + cleanValue, kNewLine));
        // Listed under the key a reader finds in the line, as the document would.
        const Line& added = lines_.back();
        // The line is indexed under its parsed key, so writing key "a=b" makes a line found under
        // "a".
        if (added.keySize > 0) entries_[std::wstring(added.Key())].push_back(lines_.size() - 1);
    }
    changed_ = true;
    return true;
}

bool IniSectionEdit::DeleteKey(std::wstring_view key) {
    auto found = entries_.find(TrimBlanks(key));
    if (found == entries_.end() || found->second.empty()) return false;
    // The line is only marked removed, so indices in entries_ stay valid; a second DeleteKey
    // reaches the next duplicate.
    lines_[found->second.front()].removed = true;
    found->second.erase(found->second.begin());
    changed_ = true;
    return true;
}

std::wstring IniSectionEdit::Body(bool afterLineBreak) const {
    std::wstring body;
    auto put = [&](const Line& line) {
        if (line.removed) return;
        body += line.text;
        body += line.lineBreak;
    };
    // Own lines before appendAt_ come first, then the added lines, then the trailing blank own
    // lines, which keeps the gap before the next header.
    for (size_t i = 0; i < appendAt_; ++i) put(lines_[i]);
    // The section's last line may be the file's, without a line break: an
    // added line ends it, and it stays ended if that line goes again.
    bool lineEnded = body.empty() ? afterLineBreak : body.back() == L'\n';
    if (!lineEnded && lines_.size() > ownLines_) body += kNewLine;
    for (size_t i = ownLines_; i < lines_.size(); ++i) put(lines_[i]);
    for (size_t i = appendAt_; i < ownLines_; ++i) put(lines_[i]);
    return body;
}

}  // namespace wq
