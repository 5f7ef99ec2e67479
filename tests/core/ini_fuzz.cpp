// A seeded random mutation driver over the INI reading, for the sanitizers
// to watch: ini_fuzz COUNT [SEED_FILE...] [--seed N]. Mutates whole files,
// in each of the three encodings, and checks what the readers promise: the
// text written back in the file's encoding reads back the same text in the
// same encoding; a write, a deletion or a section's removal changes only
// what it names; and a section edit leaves the text of the same changes made
// one by one. Prints the number of inputs tried on its last line.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "byte_mutator.h"
#include "core/ini/ini_document.h"
#include "core/text/encoding.h"
#include "core/text/unicode.h"

namespace {

using wq::IniDocument;
using wq::test::ByteMutator;

// Every section and key the document lists, folded, with what Find gives;
// a section itself under the empty key.
using Listing = std::map<std::pair<std::wstring, std::wstring>, std::optional<std::wstring>>;

std::optional<std::wstring> Found(const IniDocument& doc, std::wstring_view section,
                                  std::wstring_view key) {
    auto value = doc.Find(section, key);
    return value ? std::optional<std::wstring>(*value) : std::nullopt;
}

Listing ListingOf(const IniDocument& doc) {
    Listing listing;
    for (const std::wstring& section : doc.Sections()) {
        listing[{wq::FoldCaseCopy(section), L""}] = L"";  // the section is there
        for (const std::wstring& key : doc.Keys(section))
            listing[{wq::FoldCaseCopy(section), wq::FoldCaseCopy(key)}] = Found(doc, section, key);
    }
    return listing;
}

// Both listings agree on every name but those of `section` (and `key` in it,
// or all of its keys when `key` is empty).
bool SameBesides(Listing before, Listing after, std::wstring_view section, std::wstring_view key) {
    const std::wstring folded = wq::FoldCaseCopy(wq::TrimBlanks(section));
    const std::wstring foldedKey = wq::FoldCaseCopy(wq::TrimBlanks(key));
    auto drop = [&](Listing& listing) {
        std::erase_if(listing, [&](const auto& entry) {
            return entry.first.first == folded &&
                   (key.empty() || entry.first.second.empty() || entry.first.second == foldedKey);
        });
    };
    drop(before);
    drop(after);
    // A write may add names; only the ones that were there before count.
    for (const auto& [name, value] : before) {
        auto it = after.find(name);
        if (it == after.end() || it->second != value) return false;
    }
    return true;
}

class Checker {
  public:
    explicit Checker(ByteMutator& random) : random_(random) {}

    // The edits of the last check, one a line.
    const std::wstring& Trail() const { return trail_; }

    // The reason the input breaks a promise; empty when it keeps them all.
    std::string Check(const std::string& bytes) {
        trail_.clear();
        wq::DecodedText decoded = wq::DecodeText(bytes, latin1_);
        wq::TextEncoding encoding = decoded.encoding;
        std::string written = wq::EncodeText(decoded.text, encoding, latin1_);
        wq::DecodedText again = wq::DecodeText(written, latin1_);
        if (encoding != decoded.encoding || again.encoding != encoding)
            return "the encoding changed on writing";
        if (again.text != decoded.text) return "the text changed on writing";
        IniDocument doc(decoded.text);
        if (std::string failure = CheckEdits(doc); !failure.empty()) return failure;
        return CheckSectionEdit(doc);
    }

  private:
    // A name the document has, a changed one, or one it lacks.
    std::wstring Name(const std::vector<std::wstring>& names) {
        switch (random_.Below(4)) {
            case 0:
                return L"new";
            case 1:
                return names.empty() ? L"" : L" " + names[random_.Below(names.size())] + L"\t";
            default:
                return names.empty() ? L"x" : wq::FoldCaseCopy(names[random_.Below(names.size())]);
        }
    }
    std::wstring Value() {
        static const wchar_t* const kValues[] = {L"1",        L"",    L" two words ",
                                                 L"a\r\nb=c", L"[x]", L"\u5e38\u7528"};
        return kValues[random_.Below(std::size(kValues))];
    }
    // Keys a write can give back as written: one line, no "=", not a comment or header.
    static bool Writable(const std::wstring& key) {
        std::wstring clean(wq::TrimBlanks(key));
        return !clean.empty() && clean.find_first_of(L"=\r\n") == std::wstring::npos &&
               clean[0] != L';' && clean[0] != L'[';
    }
    // Sections a reader finds under the name written.
    static bool Findable(std::wstring_view section) {
        std::wstring_view clean = wq::TrimBlanks(section);
        return !clean.empty() && clean.find_first_of(L"\r\n") == std::wstring::npos;
    }

    std::string CheckEdits(IniDocument doc) {
        for (int step = 0; step < 4; ++step) {
            const std::vector<std::wstring> sections = doc.Sections();
            const std::wstring section = Name(sections);
            const std::wstring key = Name(doc.Keys(section));
            const Listing before = ListingOf(doc);
            Note(L"[" + section + L"] " + key);
            switch (random_.Below(3)) {
                case 0: {
                    const std::wstring value = Value();
                    Note(L"written " + value);
                    doc.Write(section, key, value);
                    if (!Findable(section) || !Writable(key)) break;
                    std::wstring expected(wq::TrimBlanks(value));
                    for (wchar_t& c : expected)
                        if (c == L'\r' || c == L'\n') c = L' ';
                    if (Found(doc, section, key) != expected)
                        return "a written value reads back differently";
                    if (!SameBesides(before, ListingOf(doc), section, key))
                        return "a write changed other values";
                    break;
                }
                case 1:
                    Note(L"deleted");
                    doc.DeleteKey(section, key);
                    if (!SameBesides(before, ListingOf(doc), section, key))
                        return "a deletion changed other values";
                    break;
                default:
                    Note(L"section erased");
                    doc.EraseSection(section);
                    if (Findable(section) && doc.HasSection(section))
                        return "an erased section is still there";
                    if (!SameBesides(before, ListingOf(doc), section, L""))
                        return "erasing a section changed other sections";
                    break;
            }
            if (IniDocument(doc.Text()).Text() != doc.Text()) return "the text is not its own";
        }
        return {};
    }

    std::string CheckSectionEdit(const IniDocument& doc) {
        const std::wstring section = Name(doc.Sections());
        Note(L"section edit of [" + section + L"]");
        std::vector<std::pair<std::wstring, std::optional<std::wstring>>> changes;
        for (int i = 0, n = static_cast<int>(random_.Below(6)); i < n; ++i) {
            std::optional<std::wstring> value;
            if (random_.Below(3)) value = Value();
            std::wstring key = Name(doc.Keys(section));
            // A key "[a" with a value "]" writes a header, which only the document sees.
            if (wq::TrimBlanks(key).starts_with(L'[')) continue;
            changes.emplace_back(key, value);
            Note(changes.back().first + (value ? L" written " + *value : L" deleted"));
        }
        IniDocument oneByOne = doc, atOnce = doc;
        std::vector<std::optional<std::wstring>> seen;
        for (const auto& [key, value] : changes) {
            value ? oneByOne.Write(section, key, *value) : oneByOne.DeleteKey(section, key);
            seen.push_back(Found(oneByOne, section, key));
        }
        bool sameReads = true;
        atOnce.EditSection(section, [&](wq::IniSectionEdit& edit) {
            for (size_t i = 0; i < changes.size(); ++i) {
                const auto& [key, value] = changes[i];
                value ? edit.Write(key, *value) : edit.DeleteKey(key);
                auto found = edit.Find(key);
                sameReads &=
                    (found ? std::optional<std::wstring>(*found) : std::nullopt) == seen[i];
            }
        });
        if (!sameReads) return "a section edit reads otherwise than the same changes one by one";
        if (atOnce.Text() != oneByOne.Text())
            return "a section edit leaves another text than the same changes one by one";
        return {};
    }

    // Control characters shown by their codes, so that the trail prints whole.
    void Note(const std::wstring& step) {
        for (wchar_t c : step) {
            if (c < 0x20 || c == 0x7F)
                trail_ +=
                    L"\\x" + std::wstring{L"0123456789ABCDEF"[c >> 4], L"0123456789ABCDEF"[c & 15]};
            else
                trail_ += c;
        }
        trail_ += L'\n';
    }

    ByteMutator& random_;
    std::wstring trail_;
    wq::Latin1Codec latin1_;
};

std::string Encoded(const std::wstring& text, wq::TextEncoding encoding) {
    return wq::EncodeText(text, encoding, wq::Latin1Codec());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ini_fuzz COUNT [SEED_FILE...] [--seed N]\n");
        return 2;
    }
    const unsigned long long count = std::stoull(argv[1]);
    uint32_t seed = 1;
    std::vector<std::wstring> texts{
        L"; head\r\n[S]\r\na=1\r\n;b=2\r\nlone\r\nA=dup\r\n\r\n  \r\n[T]\r\nx=1\r\n",
        L"[T]\nx=1\n[s]\nc = 3 \nd=4\n\n[S]\ne=5",
        L"[U]\r\nk=v\r\n[ ]\r\nhidden=1\r\n[a]b]\r\n[V\r\nv=[w]\r\n",
        L"[ZRFORM]\r\nItems_Str=\u5e38\u7528\r\nBformXy=0x7FFFFFFF\r\n"};
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::stoul(argv[++i]));
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        texts.push_back(wq::DecodeText(bytes, wq::Latin1Codec()).text);
    }
    // Each text in each encoding a file may have.
    std::vector<std::string> files;
    for (const std::wstring& text : texts) {
        for (auto encoding :
             {wq::TextEncoding::Ansi, wq::TextEncoding::Utf8Bom, wq::TextEncoding::Utf16LeBom})
            files.push_back(Encoded(text, encoding));
    }
    ByteMutator mutator(seed, "\n["), choices(seed + 1, "");
    Checker checker(choices);
    unsigned long long tried = 0;
    for (; tried < count; ++tried) {
        std::string input = mutator.Mutate(files[tried % files.size()]);
        std::string failure = checker.Check(input);
        if (!failure.empty()) {
            std::ofstream("ini_fuzz_failure.ini", std::ios::binary) << input;
            std::fprintf(stderr, "input %llu: %s; saved as ini_fuzz_failure.ini, after:\n%s", tried,
                         failure.c_str(), wq::WideToUtf8(checker.Trail()).c_str());
            return 1;
        }
    }
    std::printf("seeds: %zu files in three encodings\n", texts.size());
    std::printf("inputs tried: %llu\n", tried);
    return 0;
}
