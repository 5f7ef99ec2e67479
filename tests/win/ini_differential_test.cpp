// TMyIni against the platform's private-profile functions: the same starting
// file and the same edits on both sides must read back alike.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ini/my_ini.h"
#include "ini_test_folder.h"

namespace wq {
namespace {

// Both sides get this default, so an absent key shows up in the compared lines and is never
// mistaken for an empty value.
constexpr wchar_t kAbsent[] = L"<absent>";
constexpr DWORD kValueBuffer = 2048;  // what the platform's INI class reads with

// Write sets one key, Delete removes one key, and Erase removes a whole section; ApplyPlatform
// expresses the last two by passing a null value or a null key.
enum class Op { Write, Delete, Erase };

// The key is unused for Erase and the value only matters for Write.
struct Step {
    Op op;
    const wchar_t* section;
    const wchar_t* key = nullptr;
    std::wstring value = {};
};

// One comparison: the starting bytes written to both files, the edits, the section and key probes,
// and the sections whose key lists are compared.
struct Case {
    const char* name;
    std::optional<std::string> start;  // no file when empty
    std::vector<Step> steps;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> reads;
    std::vector<const wchar_t*> listed;  // sections whose keys are compared
};

// The buffer holds NUL-terminated names back to back, and `length` counts characters up to, not
// including, the final terminator. For "a\0bc\0\0" with length 5 the loop takes "a" at 0 and "bc"
// at 2, then stops at 5. A length of 0 gives no names.
std::vector<std::wstring> SplitDoubleNull(const std::vector<wchar_t>& buffer, DWORD length) {
    std::vector<std::wstring> names;
    for (DWORD i = 0; i < length;) {
        std::wstring name(&buffer[i]);
        i += static_cast<DWORD>(name.size()) + 1;
        names.push_back(std::move(name));
    }
    return names;
}

// Each name is bracketed so that empty names and surrounding blanks stay visible; {"A", " b"}
// becomes "[A][ b]".
std::wstring Joined(const std::vector<std::wstring>& names) {
    std::wstring text;
    for (const std::wstring& name : names) text += L"[" + name + L"]";
    return text;
}

// What one side reads back: every probe as one line, so a mismatch prints readably.
std::vector<std::wstring> OursReads(const std::wstring& path, const Case& c) {
    TMyIni ini(path);
    std::vector<std::wstring> lines{L"sections " + Joined(ini.ReadSections())};
    for (const wchar_t* section : c.listed)
        lines.push_back(L"keys of " + std::wstring(section) + L" " +
                        Joined(ini.ReadSection(section)));
    for (auto [section, key] : c.reads)
        lines.push_back(std::wstring(section) + L"/" + key + L" = " +
                        ini.ReadString(section, key, kAbsent));
    return lines;
}

std::vector<std::wstring> PlatformReads(const std::wstring& path, const Case& c) {
    // One 64K-character buffer is reused for the section list and for each key list.
    std::vector<wchar_t> list(1 << 16);
    DWORD length =
        GetPrivateProfileSectionNamesW(list.data(), static_cast<DWORD>(list.size()), path.c_str());
    std::vector<std::wstring> lines{L"sections " + Joined(SplitDoubleNull(list, length))};
    for (const wchar_t* section : c.listed) {
        // A null key name makes the platform return the section's key names instead of a value.
        length = GetPrivateProfileStringW(section, nullptr, L"", list.data(),
                                          static_cast<DWORD>(list.size()), path.c_str());
        lines.push_back(L"keys of " + std::wstring(section) + L" " +
                        Joined(SplitDoubleNull(list, length)));
    }
    for (auto [section, key] : c.reads) {
        // Reading into kValueBuffer characters makes the platform cut longer values to 2047, the
        // limit the long-value case compares against.
        wchar_t value[kValueBuffer];
        GetPrivateProfileStringW(section, key, kAbsent, value, kValueBuffer, path.c_str());
        lines.push_back(std::wstring(section) + L"/" + key + L" = " + value);
    }
    return lines;
}

void ApplyOurs(const std::wstring& path, const std::vector<Step>& steps) {
    // All steps go through one TMyIni, each write reaching the file in turn.
    TMyIni ini(path);
    for (const Step& step : steps) {
        switch (step.op) {
            case Op::Write:
                ini.WriteString(step.section, step.key, step.value);
                break;
            case Op::Delete:
                ini.DeleteKey(step.section, step.key);
                break;
            case Op::Erase:
                ini.EraseSection(step.section);
                break;
        }
    }
}

void ApplyPlatform(const std::wstring& path, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        // Erase passes a null key to drop the section and Delete passes a null value to drop the
        // key. A refused call records a failure but the remaining steps still run.
        const wchar_t* key = step.op == Op::Erase ? nullptr : step.key;
        const wchar_t* value = step.op == Op::Write ? step.value.c_str() : nullptr;
        EXPECT_TRUE(WritePrivateProfileStringW(step.section, key, value, path.c_str()))
            << "platform refused a step on " << static_cast<int>(step.op);
    }
}

// A list of bar lists followed by two list sections, separated by blank lines.
const std::string kLists =
    "[BarList]\r\n"
    "Tools=Tools_List.ini\r\n"
    "Games=Games_List.ini\r\n"
    "\r\n"
    "[Tools]\r\n"
    "Editors=Editors\r\n"
    "I-Editors=edit.ico\r\n"
    "Shell=Shell\r\n"
    "\r\n"
    "[Games]\r\n"
    "Chess=Chess\r\n";

std::vector<Case> Cases() {
    // 3000 characters, longer than the 2047 the platform reads, so the written value reads back
    // cut on both sides. In the stored file, long has 2047 x's before TAIL, so TAIL is cut off,
    // while fit has exactly 2047 y's and fits whole.
    const std::wstring longValue = std::wstring(1500, L'a') + std::wstring(1500, L'b');
    const std::string storedLong =
        "[S]\r\nlong=" + std::string(2047, 'x') + "TAIL\r\nfit=" + std::string(2047, 'y') + "\r\n";
    // Several probes name keys that are never written, such as Games/Net or Tools/B, so absence is
    // compared as well as values.
    return {
        {"names match whatever their case",
         kLists,
         {{Op::Write, L"tools", L"SHELL", L"Shell2"}, {Op::Write, L"BARLIST", L"games", L"G.ini"}},
         {{L"TOOLS", L"shell"}, {L"tOoLs", L"editors"}, {L"barlist", L"GAMES"}},
         {L"tools", L"BarList"}},
        {"blanks around names and values are not kept",
         "[ S ]\r\n  key one  =  value one  \r\n\tk2\t=\tv2\t\r\nk3 =\r\n",
         {{Op::Write, L"S", L"  k4  ", L"  v4  "}, {Op::Write, L" S ", L"key one", L" new "}},
         {{L"S", L"key one"}, {L"S", L" k2 "}, {L"S", L"k3"}, {L"S", L"k4"}},
         {L"S"}},
        {"a line splits at its first equals sign",
         "[S]\r\na=b=c\r\nurl=http://x/?q=1&r=2\r\n",
         {{Op::Write, L"S", L"w", L"x=y"}},
         {{L"S", L"a"}, {L"S", L"url"}, {L"S", L"w"}, {L"S", L"a=b"}},
         {L"S"}},
        {"a rewrite stays in place and a new key goes to the end of its section",
         kLists,
         {{Op::Write, L"Tools", L"Editors", L"Editors"},
          {Op::Write, L"Tools", L"I-Editors", L"new.ico"},
          {Op::Write, L"Tools", L"Net", L"Net"},
          {Op::Write, L"BarList", L"Media", L"Media_List.ini"}},
         {{L"Tools", L"I-Editors"}, {L"Tools", L"Net"}, {L"Games", L"Net"}},
         {L"BarList", L"Tools", L"Games"}},
        {"a missing section is appended at the end",
         kLists,
         {{Op::Write, L"Media", L"Music", L"Music"}, {Op::Write, L"Aa", L"k", L"v"}},
         {{L"Media", L"Music"}, {L"Aa", L"k"}},
         {L"Media", L"Games"}},
        {"a missing file is created",
         std::nullopt,
         {{Op::Write, L"BarList", L"Tools", L"Tools_List.ini"}, {Op::Write, L"Tools", L"A", L"A"}},
         {{L"BarList", L"Tools"}, {L"Tools", L"A"}, {L"Tools", L"B"}},
         {L"BarList", L"Tools"}},
        {"reads of a missing file give the defaults", std::nullopt, {}, {{L"S", L"k"}}, {L"S"}},
        {"deleting keys, present or absent",
         kLists,
         {{Op::Delete, L"tools", L"i-editors"},
          {Op::Delete, L"Tools", L"Nothing"},
          {Op::Delete, L"NoSection", L"Nothing"},
          {Op::Delete, L"Games", L"Chess"}},
         {{L"Tools", L"I-Editors"}, {L"Tools", L"Shell"}, {L"Games", L"Chess"}},
         {L"Tools", L"Games"}},
        {"erasing sections, present or absent",
         kLists,
         {{Op::Erase, L"tools"}, {Op::Erase, L"Nothing"}, {Op::Write, L"Tools", L"New", L"New"}},
         {{L"Tools", L"Editors"}, {L"Tools", L"New"}, {L"BarList", L"Games"}},
         {L"Tools", L"BarList", L"Games"}},
        {"values are read up to 2047 characters",
         storedLong,
         {{Op::Write, L"S", L"written", longValue}},
         {{L"S", L"long"}, {L"S", L"fit"}, {L"S", L"written"}},
         {L"S"}},
        {"with duplicates the first key and the first section count",
         "[S]\r\nk=first\r\nk=second\r\nK=third\r\n[T]\r\nt=1\r\n[s]\r\nk=other\r\nonly=2\r\n",
         {{Op::Write, L"S", L"k", L"changed"}, {Op::Write, L"S", L"only", L"3"}},
         {{L"S", L"k"}, {L"S", L"only"}, {L"T", L"t"}},
         {L"S", L"T"}},
        // The platform never lists such lines, yet reads, writes and deletes them by name.
        {"comments and lines without equals are not listed but can be named",
         "; leading\r\n[S]\r\n; note=hidden\r\nplain line\r\nk=v\r\n\r\n"
         "[T]\r\nx=1\r\n; y=1\r\n; z=kept\r\nlone\r\n",
         {{Op::Write, L"S", L"n", L"new"},
          {Op::Write, L"S", L"plain line", L"now"},
          {Op::Write, L"S", L"; note", L"changed"},
          {Op::Write, L"S", L";x", L"1"},
          {Op::Write, L"S", L";x", L"2"},
          {Op::Delete, L"T", L"; y"}},
         {{L"S", L"k"},
          {L"S", L"n"},
          {L"S", L"plain line"},
          {L"S", L"; note"},
          {L"S", L";x"},
          {L"T", L"x"},
          {L"T", L"; y"},
          {L"T", L"; z"},
          {L"T", L"lone"}},
         {L"S", L"T"}},
        {"a header ends at its last bracket and needs one",
         "[S]\r\na=1\r\n[broken\r\nb=2\r\n[T] tail\r\nc=3\r\n[U]]\r\ne=5\r\n",
         {{Op::Write, L"U", L"f", L"6"}, {Op::Write, L"u]", L"g", L"7"}},
         {{L"S", L"b"},
          {L"S", L"[broken"},
          {L"T", L"c"},
          {L"U", L"e"},
          {L"U]", L"e"},
          {L"U", L"f"},
          {L"U]", L"g"}},
         {L"S", L"T", L"U", L"U]"}},
        // No writes here: the platform drops such a header when it saves, and the
        // hidden keys then join the section above; the store leaves lines it does
        // not edit as they are.
        {"a header without a name hides the keys below it",
         "[S]\r\na=1\r\n[ ]\r\nb=2\r\n[T]\r\nc=3\r\n[]\r\nd=4\r\n",
         {},
         {{L"S", L"b"}, {L" ", L"b"}, {L"T", L"d"}},
         {L"S", L"T"}},
        {"a file without a final line break",
         "[S]\r\na=1\r\n[T]\r\nb=2",
         {{Op::Write, L"T", L"c", L"3"},
          {Op::Write, L"S", L"d", L"4"},
          {Op::Write, L"U", L"e", L"5"}},
         {{L"T", L"b"}, {L"T", L"c"}, {L"S", L"d"}, {L"U", L"e"}},
         {L"S", L"T", L"U"}},
        {"lines ended by a bare line feed",
         "[S]\na=1\nb=2\n[T]\nc=3\n",
         {{Op::Write, L"S", L"a", L"one"}, {Op::Write, L"S", L"z", L"26"}},
         {{L"S", L"a"}, {L"S", L"b"}, {L"S", L"z"}, {L"T", L"c"}},
         {L"S", L"T"}},
        {"keys ahead of the first section are out of reach",
         "stray=1\r\n[S]\r\nk=v\r\n",
         {{Op::Write, L"S", L"stray", L"2"}},
         {{L"S", L"stray"}, {L"S", L"k"}},
         {L"S"}},
        {"empty values",
         "[S]\r\ne=\r\n",
         {{Op::Write, L"S", L"w", L""},
          {Op::Write, L"S", L"e", L"now"},
          {Op::Write, L"S", L"e", L""}},
         {{L"S", L"e"}, {L"S", L"w"}},
         {L"S"}},
    };
}

class IniDifferential : public IniTestFolder {};

// Each case gets its own pair of files numbered by n, so no case sees another's leftovers. Cases
// without start bytes begin with no file, which tests creation.
TEST_F(IniDifferential, ReadsBackLikeThePlatform) {
    int n = 0;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::wstring ours = PathOf(L"ours" + std::to_wstring(n) + L".ini");
        const std::wstring theirs = PathOf(L"theirs" + std::to_wstring(n) + L".ini");
        ++n;
        if (c.start) {
            Put(ours, *c.start);
            Put(theirs, *c.start);
        }
        ApplyOurs(ours, c.steps);
        ApplyPlatform(theirs, c.steps);
        const std::vector<std::wstring> read = OursReads(ours, c);
        // After comparing our reads with the platform's reading of its own file, the platform also
        // reads our file.
        EXPECT_EQ(read, PlatformReads(theirs, c));
        // What we wrote must mean the same to a program that uses the platform.
        EXPECT_EQ(PlatformReads(ours, c), read);
    }
}

// The platform drops one pair of enclosing quotes when it reads; the store keeps
// values exactly as written, so a target like "C:\a b\x.exe" survives a round trip.
TEST_F(IniDifferential, QuotesAroundValuesAreKeptNotStripped) {
    const std::wstring path = PathOf(L"q.ini");
    // The half key has only an opening quote, so neither side strips anything from it.
    Put(path, "[S]\r\nd=\"C:\\a b\\x.exe\"\r\ns='single'\r\nhalf=\"open\r\n");
    TMyIni ini(path);
    // Written through the store, the value's quotes are kept on disk, so only the platform's read
    // drops them.
    ini.WriteString(L"S", L"w", L"\"written\"");
    struct {
        const wchar_t* key;
        const wchar_t* ours;
        const wchar_t* platform;
    } expected[] = {
        {L"d", L"\"C:\\a b\\x.exe\"", L"C:\\a b\\x.exe"},
        {L"s", L"'single'", L"single"},
        {L"half", L"\"open", L"\"open"},
        {L"w", L"\"written\"", L"written"},
    };
    for (const auto& e : expected) {
        wchar_t value[kValueBuffer];
        GetPrivateProfileStringW(L"S", e.key, kAbsent, value, kValueBuffer, path.c_str());
        EXPECT_EQ(ini.ReadString(L"S", e.key), e.ours) << e.key;
        EXPECT_STREQ(value, e.platform) << e.key;
    }
}

// The platform erases only the first section of a name, so a duplicate further
// down would take its place; erase-and-rewrite (how the store reorders a list)
// must leave exactly the keys rewritten.
TEST_F(IniDifferential, ErasingASectionRemovesEveryDuplicate) {
    // The second section [s] matches S when case is ignored, so it is a duplicate of [S].
    const std::string start = "[S]\r\nk=first\r\n[T]\r\nt=1\r\n[s]\r\nk=other\r\nonly=2\r\n";
    const std::wstring ours = PathOf(L"ours.ini");
    const std::wstring theirs = PathOf(L"theirs.ini");
    Put(ours, start);
    Put(theirs, start);
    TMyIni ini(ours);
    ini.EraseSection(L"S");
    ini.WriteString(L"S", L"k", L"rewritten");
    ASSERT_TRUE(WritePrivateProfileStringW(L"S", nullptr, nullptr, theirs.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"S", L"k", L"rewritten", theirs.c_str()));

    // The store removed both [S] and [s], so the rewrite appended a new S after T.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::wstring>{L"T", L"S"}));
    EXPECT_EQ(ini.ReadSection(L"S"), std::vector<std::wstring>{L"k"});
    EXPECT_EQ(ini.ReadString(L"S", L"k"), L"rewritten");
    wchar_t value[kValueBuffer];
    GetPrivateProfileStringW(L"S", L"only", kAbsent, value, kValueBuffer, theirs.c_str());
    // The platform removed only the first [S], leaving [s] and its only=2 visible under the name
    // S.
    EXPECT_STREQ(value, L"2") << "the platform kept the second [s]";
}

// The platform writes a line break inside a value as it is, which makes new
// lines, even sections, out of one value; the store keeps a value on its line.
TEST_F(IniDifferential, LineBreaksInAValueCannotMakeNewKeys) {
    const std::wstring ours = PathOf(L"ours.ini");
    const std::wstring theirs = PathOf(L"theirs.ini");
    const wchar_t* value = L"a\r\n[X]\r\nb=c";
    TMyIni ini(ours);
    ini.WriteString(L"S", L"k", value);
    ASSERT_TRUE(WritePrivateProfileStringW(L"S", L"k", value, theirs.c_str()));

    // Each CR and each LF becomes one space, so "a\r\n[X]" reads back as "a  [X]" with two spaces.
    EXPECT_EQ(ini.ReadString(L"S", L"k"), L"a  [X]  b=c");
    EXPECT_EQ(ini.ReadSections(), std::vector<std::wstring>{L"S"});
    wchar_t read[kValueBuffer];
    GetPrivateProfileStringW(L"X", L"b", kAbsent, read, kValueBuffer, theirs.c_str());
    EXPECT_STREQ(read, L"c") << "the platform made a section of the value";
}

// The platform cuts trailing blanks off the default it is given; the store
// hands a caller's default back unchanged.
TEST_F(IniDifferential, DefaultsComeBackUnchanged) {
    const std::wstring path = PathOf(L"d.ini");
    Put(path, "[S]\r\nk=v\r\n");
    wchar_t value[kValueBuffer];
    GetPrivateProfileStringW(L"S", L"missing", L" pad ", value, kValueBuffer, path.c_str());
    // The platform cut the trailing blank off the default but kept the leading one.
    EXPECT_STREQ(value, L" pad");
    EXPECT_EQ(TMyIni(path).ReadString(L"S", L"missing", L" pad "), L" pad ");
}

// The store creates its files as UTF-16LE with a byte-order mark so that any
// name can be written; the platform starts a new file in the ANSI code page.
TEST_F(IniDifferential, NewFilesAreUtf16) {
    const std::wstring ours = PathOf(L"ours.ini");
    const std::wstring theirs = PathOf(L"theirs.ini");
    TMyIni(ours).WriteString(L"S", L"k", L"v");
    ASSERT_TRUE(WritePrivateProfileStringW(L"S", L"k", L"v", theirs.c_str()));
    // 22 bytes: the two-byte FF FE mark, then the ten characters "[S]\r\nk=v\r\n" at two bytes
    // each, low byte first.
    EXPECT_EQ(Get(ours), std::string("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0", 22));
    // The platform's new file starts with single-byte text and no mark.
    EXPECT_EQ(Get(theirs).substr(0, 3), "[S]");
}

}  // namespace
}  // namespace wq
