/*
 * Tests IniDocument, which keeps an INI file's text and reads it by section and key names compared
 * case-insensitively with blanks trimmed; only the first section of a name counts. Write,
 * DeleteKey and EraseSection edit that text in place and leave other lines as they were, and Write
 * and DeleteKey report whether anything changed. EditSection passes an IniSectionEdit to a
 * callback for a batch of changes in one section. The batch must leave exactly the text and reads
 * that the same changes leave when made one call at a time.
 */
#include "core/ini/ini_document.h"
#include "core/text/unicode.h"

#include <gtest/gtest.h>

#include <random>

namespace wq {
namespace {

using Keys = std::vector<std::wstring>;

// Comments and lines without a key or an "=" are skipped, and quotes stay in values. The duplicate
// "key one" is listed by Keys, but Find returns the first. The second [bar] appears in Sections,
// but its keys are never read.
TEST(IniDocument, ReadsNamesCaseInsensitivelyWithBlanksTrimmedAndFirstDuplicateWinning) {
    IniDocument doc(
        L"; comment\r\n[ Bar ]\r\n  Key One =  value 1  \r\nkey one=dup\r\n"
        L"Quoted=\"C:\\a b\\x.txt\"\r\nlone line\r\n=no key\r\n[bar]\r\nLate=1\r\n");
    EXPECT_EQ(doc.Find(L"BAR", L"key ONE"), L"value 1");
    EXPECT_EQ(doc.Find(L"bar", L"quoted"), L"\"C:\\a b\\x.txt\"");
    EXPECT_EQ(doc.Keys(L"Bar"), (Keys{L"Key One", L"key one", L"Quoted"}));
    EXPECT_FALSE(doc.Find(L"bar", L"Late"));  // only the first [bar] is read
    EXPECT_FALSE(doc.Find(L"bar", L"lone line"));
    EXPECT_EQ(doc.Sections(), (Keys{L"Bar", L"bar"}));
}

// "[broken" has no closing bracket, so it is no header and b=2 stays in S. "[U]]" is named "U]",
// and "[ ]" is unnamed, so f=6 belongs to no findable section.
TEST(IniDocument, HeadersEndAtTheirLastBracketAndNeedOne) {
    IniDocument doc(L"[S]\r\na=1\r\n[broken\r\nb=2\r\n[U]]\r\ne=5\r\n[ ]\r\nf=6\r\n");
    EXPECT_EQ(doc.Sections(), (Keys{L"S", L"U]"}));
    EXPECT_EQ(doc.Keys(L"S"), (Keys{L"a", L"b"}));
    EXPECT_EQ(doc.Find(L"u]", L"e"), L"5");
    EXPECT_FALSE(doc.Find(L"U", L"e"));
    EXPECT_FALSE(doc.Find(L"", L"f"));  // an unnamed header hides what follows it
    EXPECT_FALSE(doc.Find(L"U]", L"f"));
}

TEST(IniDocument, ValueIsSplitAtTheFirstEquals) {
    IniDocument doc(L"[s]\nurl=http://x/?a=b&c=d\n");
    EXPECT_EQ(doc.Find(L"s", L"url"), L"http://x/?a=b&c=d");
}

struct EditCase {
    const char* name;
    const wchar_t* before;
    void (*edit)(IniDocument&);
    const wchar_t* after;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class IniDocumentEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(IniDocumentEdit, ChangesOnlyWhatItMust) {
    IniDocument doc(GetParam().before);
    GetParam().edit(doc);
    EXPECT_EQ(doc.Text(), GetParam().after);
}

// These edits keep each untouched line and keep a replaced key's stored spelling, but drop blanks
// around its "=". A CR LF or lone LF inside a written value turns into spaces, and a lone CR
// counts as part of a line, never its end.
const EditCase kEdits[] = {
    {"ReplaceInPlaceKeepsStoredSpellingAndOtherLines", L"; note\r\n[A]\r\nTools = old\r\nB=2\r\n",
     [](IniDocument& d) { d.Write(L"a", L"tools", L"new"); },
     L"; note\r\n[A]\r\nTools=new\r\nB=2\r\n"},
    {"NewKeyGoesAfterTheLastLineOfItsSection", L"[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
     [](IniDocument& d) { d.Write(L"A", L"z", L"3"); }, L"[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
    {"MissingSectionIsAppendedAtTheEnd", L"[A]\r\nx=1",
     [](IniDocument& d) { d.Write(L"New", L"k", L"v"); }, L"[A]\r\nx=1\r\n[New]\r\nk=v\r\n"},
    {"EmptyDocumentGetsItsFirstSection", L"", [](IniDocument& d) { d.Write(L"S", L"k", L""); },
     L"[S]\r\nk=\r\n"},
    {"LineBreaksInValuesCannotCreateKeys", L"[S]\r\n",
     [](IniDocument& d) { d.Write(L"S", L"k", L"a\r\n[X]\nb=c"); }, L"[S]\r\nk=a  [X] b=c\r\n"},
    {"ALoneCarriageReturnEndsNoLineAndIsKept", L"[S]\r\na\rb=c\rd\r\n",
     [](IniDocument& d) {
         // The batch adds x\ry after the section's last line; the Write that follows then finds
         // a\rb and replaces its value in place.
         d.EditSection(L"S", [](IniSectionEdit& s) { s.Write(L"x\ry", L"1\r2"); });
         d.Write(L"S", L"a\rb", L"c\re");
     },
     L"[S]\r\na\rb=c\re\r\nx\ry=1\r2\r\n"},
    {"DeleteRemovesOnlyThatLine", L"[S]\r\na=1\r\nb=2\r\nc=3\r\n",
     [](IniDocument& d) { d.DeleteKey(L"s", L"B"); }, L"[S]\r\na=1\r\nc=3\r\n"},
    {"DeleteOfAnAbsentKeyChangesNothing", L"[S]\r\na=1\r\n",
     [](IniDocument& d) { d.DeleteKey(L"S", L"zz"); }, L"[S]\r\na=1\r\n"},
    {"EraseRemovesHeaderKeysAndEveryDuplicate", L"[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n",
     [](IniDocument& d) { d.EraseSection(L"A"); }, L"[B]\r\ny=2\r\n"},
    {"CommentedNameIsReplacedInPlace", L"[S]\r\n;x=1\r\nk=v\r\n",
     [](IniDocument& d) { d.Write(L"S", L";X", L"2"); }, L"[S]\r\n;x=2\r\nk=v\r\n"},
    {"LineWithoutEqualsTakesTheValueInPlace", L"[S]\r\nlone\r\nk=v\r\n",
     [](IniDocument& d) { d.Write(L"S", L"lone", L""); }, L"[S]\r\nlone=\r\nk=v\r\n"},
    {"DeleteOfACommentedNameRemovesItsLine", L"[S]\r\n; x = 1\r\nk=v\r\n",
     [](IniDocument& d) { d.DeleteKey(L"S", L"; x"); }, L"[S]\r\nk=v\r\n"},
    {"NamelessSectionsAndKeysAreNotWritten", L"[S]\r\nk=v\r\n[ ]\r\n",
     [](IniDocument& d) {
         // A name that is blank after trimming is refused: the call reports false and the text is
         // untouched.
         EXPECT_FALSE(d.Write(L" ", L"k", L"1"));
         EXPECT_FALSE(d.Write(L"S", L" ", L"1"));
         EXPECT_FALSE(d.EditSection(L"", [](IniSectionEdit& e) { e.Write(L"k", L"1"); }));
         EXPECT_FALSE(d.EditSection(L"S", [](IniSectionEdit& e) { e.Write(L"", L"1"); }));
     },
     L"[S]\r\nk=v\r\n[ ]\r\n"},
    {"ALoneCarriageReturnIsReplacedWithTheValue", L"[S]\r\nk=1\r;x=2\r\nb=3\r\n",
     [](IniDocument& d) { d.Write(L"S", L"k", L"new"); }, L"[S]\r\nk=new\r\nb=3\r\n"},
    {"UnixLineEndsArePreserved", L"[A]\nx=1\n", [](IniDocument& d) { d.Write(L"A", L"x", L"2"); },
     L"[A]\nx=2\n"},
};

// Names each instance after its case's name.
INSTANTIATE_TEST_SUITE_P(Cases, IniDocumentEdit, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniDocument, WritingTheSameValueReportsNoChange) {
    IniDocument doc(L"[S]\r\nk=v\r\n");
    // Keys match case-insensitively, and writing the stored value again reports no change.
    EXPECT_FALSE(doc.Write(L"S", L"K", L"v"));
    EXPECT_TRUE(doc.Write(L"S", L"K", L"w"));
}

TEST(IniDocument, KeysStayInFileOrderThroughManyEdits) {
    IniDocument doc;
    Keys expected;
    for (int i = 0; i < 600; ++i) {
        doc.Write(L"List", L"item" + std::to_wstring(i), L"C:\\x" + std::to_wstring(i));
        expected.push_back(L"item" + std::to_wstring(i));
    }
    doc.DeleteKey(L"List", L"item0");
    expected.erase(expected.begin());
    // A deleted key that is written again becomes a new line after the section's last, so item0
    // moves to the end of the order.
    doc.Write(L"List", L"item0", L"back");
    expected.push_back(L"item0");
    EXPECT_EQ(doc.Keys(L"list"), expected);
    EXPECT_EQ(doc.Find(L"list", L"ITEM599"), L"C:\\x599");
}

// A section edit must leave exactly the text that the same changes made one
// by one leave: documents with comments, duplicates, blank lines, lines
// without "=" and a last line without a break, under random changes.
TEST(IniDocument, SectionEditsLeaveTheTextOfTheSameChangesMadeOneByOne) {
    // These cover an empty document, a header with no line break, comments, duplicate sections and
    // keys, blank lines, an unnamed header and a last line without a break.
    const std::wstring documents[] = {
        L"",
        L"[S]",
        L"[S]\r\na=1",
        L"; head\r\n[S]\r\na=1\r\n;b=2\r\nlone\r\nA=dup\r\n\r\n  \r\n[T]\r\nx=1\r\n",
        L"[T]\nx=1\n[s]\nc = 3 \nd=4\n\n[S]\ne=5\n",
        L"[U]\r\nk=v\r\n[ ]\r\nhidden=1\r\n",
        L"[s]\nd=4\n\ne=5",
    };
    // The keys include a commented name, a line without "=", a key holding "=", and an empty key,
    // which is refused.
    const std::wstring keys[] = {L"a", L"A", L";b", L"lone", L"c", L"d", L"e", L"new", L"x=y", L""};
    const std::wstring values[] = {L"1", L"2", L"", L"v w", L"a\r\nb"};
    // A fixed seed gives every run the same changes, so a failing round can be replayed.
    std::mt19937 random(7);
    auto pick = [&](const auto& options) { return options[random() % std::size(options)]; };
    for (const std::wstring& text : documents) {
        for (int round = 0; round < 200; ++round) {
            IniDocument oneByOne(text), atOnce(text);
            std::vector<std::pair<std::wstring, std::optional<std::wstring>>> changes;
            // Up to seven changes per round, a third of them deletions, since random() % 3 is zero
            // one time in three.
            for (int i = 0, n = static_cast<int>(random() % 8); i < n; ++i) {
                std::wstring key = pick(keys);
                std::optional<std::wstring> value;
                if (random() % 3) value = pick(values);
                changes.emplace_back(key, value);
            }
            bool changedOneByOne = false;
            std::vector<std::optional<std::wstring>> seen;  // each key's value after its change
            for (const auto& [key, value] : changes) {
                changedOneByOne |=
                    value ? oneByOne.Write(L"s", key, *value) : oneByOne.DeleteKey(L"s", key);
                // Reads after each single change are recorded, so the batch can be checked to read
                // the same at the same point.
                auto found = oneByOne.Find(L"s", key);
                seen.emplace_back(found ? std::optional<std::wstring>(*found) : std::nullopt);
            }
            bool changedAtOnce = atOnce.EditSection(L"s", [&](IniSectionEdit& edit) {
                for (size_t i = 0; i < changes.size(); ++i) {
                    const auto& [key, value] = changes[i];
                    value ? edit.Write(key, *value) : edit.DeleteKey(key);
                    auto found = edit.Find(key);
                    EXPECT_EQ(found ? std::optional<std::wstring>(*found) : std::nullopt, seen[i]);
                }
            });
            ASSERT_EQ(atOnce.Text(), oneByOne.Text()) << WideToUtf8(text) << " round " << round;
            EXPECT_EQ(changedAtOnce, changedOneByOne);
            // Reading through "S" checks that the edited section is found whatever the case.
            for (const std::wstring& key : keys)
                EXPECT_EQ(atOnce.Find(L"S", key), oneByOne.Find(L"S", key));
        }
    }
}

// With its last line deleted, a section ends at the line before the blank ones.
TEST(IniDocument, ASectionEditAddsAfterTheLastLineItKeeps) {
    const std::wstring text = L"[s]\nd=4\n\ne=5";
    IniDocument oneByOne(text), atOnce(text);
    // Deleting e=5 leaves the blank line last, so the new key goes after d=4 with a CR LF ending,
    // ahead of the blank line, although the file uses LF.
    oneByOne.DeleteKey(L"s", L"e");
    oneByOne.Write(L"s", L"new", L"1");
    atOnce.EditSection(L"s", [](IniSectionEdit& edit) {
        edit.DeleteKey(L"e");
        edit.Write(L"new", L"1");
    });
    EXPECT_EQ(oneByOne.Text(), L"[s]\nd=4\nnew=1\r\n\n");
    EXPECT_EQ(atOnce.Text(), oneByOne.Text());
}

TEST(IniDocument, ASectionEditReadsItsOwnChanges) {
    IniDocument doc(L"[S]\r\na=1\r\nb=2\r\n");
    doc.EditSection(L"S", [](IniSectionEdit& edit) {
        // Inside a batch, Find sees earlier changes. Rewriting a value that differs only in the
        // key's case reports false, and deleting an absent key reports false.
        EXPECT_EQ(edit.Find(L"A"), L"1");
        EXPECT_TRUE(edit.Write(L"a", L"9"));
        EXPECT_FALSE(edit.Write(L"A", L"9"));
        EXPECT_EQ(edit.Find(L"a"), L"9");
        EXPECT_TRUE(edit.DeleteKey(L"b"));
        EXPECT_FALSE(edit.Find(L"b"));
        EXPECT_FALSE(edit.DeleteKey(L"b"));
        EXPECT_TRUE(edit.Write(L"b", L"back"));
        EXPECT_EQ(edit.Find(L"B"), L"back");
    });
    EXPECT_EQ(doc.Text(), L"[S]\r\na=9\r\nb=back\r\n");
    // A batch on a missing section that only deletes reports false and leaves the text alone.
    EXPECT_FALSE(doc.EditSection(L"Missing", [](IniSectionEdit& edit) { edit.DeleteKey(L"x"); }));
    EXPECT_EQ(doc.Text(), L"[S]\r\na=9\r\nb=back\r\n");
}

}  // namespace
}  // namespace wq
