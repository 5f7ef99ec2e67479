/*
 * Tests SafeEntryPath, which turns a zip entry name into a path relative to the extraction folder
 * or refuses it. Accepted names are checked for their backslash-separated result and folder flag,
 * and refused names only for an empty optional.
 */
#include <gtest/gtest.h>

#include "core/text/unicode.h"
#include "core/zip/entry_path.h"

namespace wq::zip {
namespace {

// relative is the expected path with backslashes, and folder tells whether the name ended in a
// separator.
struct SafeCase {
    const wchar_t* name;
    const wchar_t* relative;
    bool folder;
};

TEST(EntryPathTest, PlainNamesAndFoldersStayBelowTheFolder) {
    // Both slash kinds become backslashes, and one trailing separator marks a folder and is
    // dropped. Dots inside a name pass, as do names that only resemble device names, such as
    // COM10, LPT0 or CONSOLE.
    const SafeCase cases[] = {
        {L"Lists.ini", L"Lists.ini", false},
        {L"工作_List.ini", L"工作_List.ini", false},
        {L"Run_Record/2024-01-02.txt", L"Run_Record\\2024-01-02.txt", false},
        {L"a\\b\\c.ini", L"a\\b\\c.ini", false},
        {L"Run_Record/", L"Run_Record", true},
        {L"x/y\\", L"x\\y", true},
        {L"..a.ini", L"..a.ini", false},
        {L"a..b", L"a..b", false},
        {L".hidden", L".hidden", false},
        {L"CONSOLE.ini", L"CONSOLE.ini", false},
        {L"COM10", L"COM10", false},
        {L"LPT0.txt", L"LPT0.txt", false},
        {L"my con.ini", L"my con.ini", false},
    };
    for (const SafeCase& c : cases) {
        std::optional<EntryPath> path = SafeEntryPath(c.name);
        ASSERT_TRUE(path) << WideToUtf8(c.name);
        EXPECT_EQ(*path, (EntryPath{c.relative, c.folder})) << WideToUtf8(c.name);
    }
}

TEST(EntryPathTest, NamesThatLeaveTheFolderOrNameNoPlainFileAreRefused) {
    // Refused are rooted, UNC, drive-relative and dot-segment names; device names in any case,
    // with or without an extension or inside a subfolder; streams; trailing dots or blanks;
    // control, wildcard and reserved characters; and empty segments from doubled separators.
    const wchar_t* refused[] = {
        L"",
        L"/",
        L"/etc/passwd",
        L"\\Windows\\win.ini",
        L"\\\\server\\share\\a.ini",
        L"//server/share/a.ini",
        L"C:a.ini",
        L"C:\\a.ini",
        L"c:/a.ini",
        L"..",
        L"../a.ini",
        L"a/../../b.ini",
        L"a\\..\\b.ini",
        L"./a.ini",
        L"a/./b.ini",
        L"CON",
        L"con.ini",
        L"Prn.txt",
        L"AUX",
        L"nul.ini",
        L"NUL .ini",
        L"sub/COM1",
        L"com9.log",
        L"LPT1",
        L"lpt9.ini/x",
        L"COM\u00B9.ini",
        L"CONIN$",
        L"Lists.ini:stream",
        L"Lists.ini::$DATA",
        L"a.ini.",
        L"a.ini ",
        L"dir./a.ini",
        L"a\tb.ini",
        L"a\nb.ini",
        L"a\x01.ini",
        L"a*.ini",
        L"a?.ini",
        L"a<b>.ini",
        L"a|b.ini",
        L"a//b.ini",
        L"a\\\\b.ini",
        L"a//",
    };
    for (const wchar_t* name : refused) EXPECT_FALSE(SafeEntryPath(name)) << WideToUtf8(name);
}

}  // namespace
}  // namespace wq::zip
