/*
 * Checks TMyIni, which reads and writes one INI file by path, and ParseIniInteger, which its
 * integer reads use. Section names match regardless of case. Each object sees the file's current
 * content, including writes by other objects and other programs. New files are created as UTF-16LE
 * with a byte-order mark unless the ANSI encoding is chosen and can hold the text. An ANSI file
 * turns into UTF-16 once a value needs it. Values read back are cut to kMaxValueLength while the
 * file keeps them whole. Failed writes throw IniWriteError, and Update applies several edits to
 * one document in a single replacement.
 */
#include "core/ini/my_ini.h"

#include <gtest/gtest.h>

#include "core/text/unicode.h"
#include "temp_folder.h"

namespace wq {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class MyIniTest : public TempFolderTest {};

// Decimal numbers may carry a sign and surrounding spaces, and hex takes 0x or 0X. Hex wraps to 32
// bits, so 0xFFFFFFFF reads as -1, while a decimal past the int range is refused. Any trailing
// text, a bare "0x", a fraction or a full-width digit also gives no value.
TEST(ParseIniInteger, FollowsTheConfigurationRules) {
    struct Case {
        const wchar_t* text;
        std::optional<int> value;
    } cases[] = {
        {L"42", 42},
        {L"-7", -7},
        {L" 12 ", 12},
        {L"0x1F", 31},
        {L"0X10", 16},
        {L"0xFFFFFFFF", -1},
        {L"0x", std::nullopt},
        {L"", std::nullopt},
        {L"1.5", std::nullopt},
        {L"abc", std::nullopt},
        {L"2147483648", std::nullopt},
        {L"12abc", std::nullopt},
        {L"\uFF11", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseIniInteger(c.text), c.value) << c.text;
}

// ReadBool falls back to its default when the value is empty or not an integer. Otherwise any
// non-zero integer reads as true, so "2" is true and "0" is false.
TEST_F(MyIniTest, TypedReadsFallBackToTheirDefaults) {
    Put("c.ini", "[ZRFORM]\r\nGood=0x10\r\nBad=yes\r\nEmpty=\r\nZero=0\r\nTwo=2\r\n");
    TMyIni ini(PathOf("c.ini"));
    EXPECT_EQ(ini.ReadInteger(L"zrform", L"Good", 5), 16);
    EXPECT_EQ(ini.ReadInteger(L"zrform", L"Bad", 5), 5);
    EXPECT_EQ(ini.ReadInteger(L"zrform", L"Missing", 5), 5);
    EXPECT_TRUE(ini.ReadBool(L"zrform", L"Bad", true));
    EXPECT_TRUE(ini.ReadBool(L"zrform", L"Empty", true));
    EXPECT_FALSE(ini.ReadBool(L"zrform", L"Zero", true));
    EXPECT_TRUE(ini.ReadBool(L"zrform", L"Two", false));
    EXPECT_EQ(ini.ReadString(L"zrform", L"Missing", L"dflt"), L"dflt");
}

// The last step writes a value of a different length from outside; the read after it must return
// the new value, not what the object last wrote.
TEST_F(MyIniTest, EveryObjectSeesEveryWriteAtOnce) {
    TMyIni first(PathOf("s.ini"));
    TMyIni second(PathOf("s.ini"));
    EXPECT_EQ(second.ReadString(L"S", L"k"), L"");
    first.WriteString(L"S", L"k", L"1");
    EXPECT_EQ(second.ReadString(L"S", L"k"), L"1");
    second.WriteInteger(L"S", L"k", 2);
    EXPECT_EQ(first.ReadInteger(L"S", L"k", 0), 2);
    Put("s.ini", "[S]\r\nk=from outside\r\n");  // another program, another size
    EXPECT_EQ(first.ReadString(L"S", L"k"), L"from outside");
}

// A listing is shared, not copied: it must stay as it was while the caller
// changes the file it came from.
TEST_F(MyIniTest, AListingOfKeysOutlivesChangesToItsFile) {
    // The keys are deleted while the listing is being walked, so the listing must stay unchanged
    // by those deletions and by the later write.
    TMyIni ini(PathOf("k.ini"));
    ini.WriteString(L"S", L"a", L"1");
    ini.WriteString(L"S", L"b", L"2");
    IniKeys keys = ini.ReadSection(L"S");
    for (const std::wstring& key : keys) ini.DeleteKey(L"S", key);
    ini.WriteString(L"S", L"c", L"3");
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(ini.ReadSection(L"S"), std::vector<std::wstring>{L"c"});
    EXPECT_TRUE(ini.ReadSection(L"Missing").empty());
}

// EraseSection and DeleteKey on a file that does not exist must not create it. The first
// WriteString creates it with the UTF-16LE mark FF FE, and non-ASCII section, key and value names
// read back intact.
TEST_F(MyIniTest, CreatesMissingFilesAsUtf16ButNotForErasesOrDeletes) {
    TMyIni ini(PathOf("new.ini"));
    ini.EraseSection(L"S");
    ini.DeleteKey(L"S", L"k");
    EXPECT_FALSE(fs::exists(PathOf("new.ini")));
    ini.WriteString(L"常用", L"程序", L"C:\\常用.exe");
    EXPECT_EQ(Get("new.ini").substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(TMyIni(PathOf("new.ini")).ReadString(L"常用", L"程序"), L"C:\\常用.exe");
}

// The encoding choice counts only when a write creates the file, and the read before the choice
// created nothing. In an ANSI file é is stored as the single byte E9. A value the code page cannot
// hold still gives a UTF-16 file. A file that already exists keeps its encoding whatever is
// chosen.
TEST_F(MyIniTest, ChosenEncodingAppliesOnlyToFilesItCreates) {
    TMyIni ansi(PathOf("new.url"));
    EXPECT_EQ(ansi.ReadString(L"S", L"k"), L"");  // read before the choice
    ansi.SetNewFileEncoding(TextEncoding::Ansi);
    ansi.WriteString(L"S", L"k", L"caf\u00E9");
    EXPECT_EQ(Get("new.url"), "[S]\r\nk=caf\xE9\r\n");

    TMyIni wide(PathOf("wide.url"));
    wide.SetNewFileEncoding(TextEncoding::Ansi);
    wide.WriteString(L"S", L"k", L"常用");  // beyond the code page
    EXPECT_EQ(Get("wide.url").substr(0, 2), "\xFF\xFE");

    TMyIni existing(PathOf("wide.url"));
    existing.SetNewFileEncoding(TextEncoding::Ansi);
    existing.WriteString(L"S", L"plain", L"x");
    EXPECT_EQ(Get("wide.url").substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(existing.ReadString(L"S", L"k"), L"常用");
}

// While values fit the code page the file is extended in place as ANSI. The first value that does
// not fit rewrites the whole file as UTF-16, and the older ANSI values are converted so that
// "caf\xE9" reads back as café.
TEST_F(MyIniTest, AnsiFileStaysAnsiUntilItMustHoldWhatItsCodePageCannot) {
    Put("a.ini", "[S]\r\nold=caf\xE9\r\n");
    TMyIni ini(PathOf("a.ini"));
    ini.WriteString(L"S", L"k", L"plain");
    EXPECT_EQ(Get("a.ini"), "[S]\r\nold=caf\xE9\r\nk=plain\r\n");
    ini.WriteString(L"S", L"k", L"常用");
    EXPECT_EQ(Get("a.ini").substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(ini.ReadString(L"S", L"old"), L"café");
    EXPECT_EQ(TMyIni(PathOf("a.ini")).ReadString(L"S", L"k"), L"常用");
}

// A 3000-character value is written out in full but read back as only kMaxValueLength characters.
TEST_F(MyIniTest, LongValuesAreReadUpTo2047CharactersButKeptWhole) {
    TMyIni ini(PathOf("l.ini"));
    std::wstring value(3000, L'x');
    ini.WriteString(L"S", L"k", value);
    EXPECT_EQ(ini.ReadString(L"S", L"k").size(), TMyIni::kMaxValueLength);
    EXPECT_NE(Utf16LeToWide(Get("l.ini")).find(value), std::wstring::npos);
}

// The message names the full path that could not be written. DeleteKey on the same missing file
// raises nothing, since removing a key from a missing file writes nothing.
TEST_F(MyIniTest, RefusedWritesRaiseTheErrorWithThePath) {
    TMyIni ini(PathOf("no such folder/x.ini"));
    try {
        ini.WriteString(L"S", L"k", L"v");
        FAIL() << "no error";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(error.Message(), L"Unable to write to " + PathOf("no such folder/x.ini"));
    }
    EXPECT_NO_THROW(ini.DeleteKey(L"S", L"k"));
}

// Each damaged file gets one write. A fresh object must then read the added key, and the kept key
// must read as it did before the write. The cases are an empty file, a bare byte-order mark,
// odd-length UTF-16, stray binary bytes, a one-megabyte value, and duplicated keys and sections.
TEST_F(MyIniTest, DamagedFilesNeitherCrashNorLoseContentOnTheNextWrite) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* keptKey;  // a key whose line must survive, or nullptr
    } cases[] = {
        {"empty.ini", "", nullptr},
        {"bom.ini", "\xFF\xFE", nullptr},
        {"odd.ini",
         "\xFF\xFE[\0S\0]\0\n\0a\0=\0"
         "1\0\x41"s,
         "a"},
        {"binary.ini", "\0\x01\x02[S]\nkeep=1\n\xFF\x00\x80"s, "keep"},
        {"huge.ini", "[S]\r\nbig=" + std::string(1 << 20, 'y') + "\r\nkeep=1\r\n", "keep"},
        {"dup.ini", "[S]\r\nkeep=1\r\nkeep=2\r\n[S]\r\nkeep=3\r\n", "keep"},
    };
    for (const Case& c : cases) {
        Put(c.name, c.bytes);
        TMyIni ini(PathOf(c.name));
        std::wstring before = c.keptKey ? ini.ReadString(L"S", Utf8ToWide(c.keptKey)) : L"";
        ini.WriteString(L"S", L"added", L"v");
        TMyIni fresh(PathOf(c.name));
        EXPECT_EQ(fresh.ReadString(L"S", L"added"), L"v") << c.name;
        if (c.keptKey) {
            EXPECT_EQ(fresh.ReadString(L"S", Utf8ToWide(c.keptKey)), before) << c.name;
        }
    }
    // Of the duplicated keys, the line from the second [S] section must still be in the file after
    // the rewrite.
    EXPECT_NE(Get("dup.ini").find("keep=3"), std::string::npos);
    // The one-megabyte value survives the rewrite but still reads back cut to 2047 characters.
    EXPECT_EQ(TMyIni(PathOf("huge.ini")).ReadString(L"S", L"big").size(), 2047u);
}

// The callback's edits land in order in one replacement: the key "old" is gone and the two new
// keys follow in the order they were written. The callback returns the result of its last Write.
TEST_F(MyIniTest, UpdateAppliesSeveralChangesInOneReplacement) {
    TMyIni ini(PathOf("u.ini"));
    ini.WriteString(L"L", L"old", L"x");
    ini.Update([](IniDocument& doc) {
        doc.DeleteKey(L"L", L"old");
        doc.Write(L"L", L"new", L"y");
        return doc.Write(L"L", L"A-new", L"--flag");
    });
    EXPECT_EQ(ini.ReadSection(L"L"), (std::vector<std::wstring>{L"new", L"A-new"}));
}

}  // namespace
}  // namespace wq
