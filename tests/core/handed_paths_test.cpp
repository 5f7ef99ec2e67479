/*
 * Tests EncodeHandedPaths and DecodeHandedPaths, which write and read a block of null-terminated
 * full paths, and tests how ProgramToStart chooses the program.
 */
#include "core/shell/handed_paths.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

using namespace std::literals;

std::optional<std::vector<std::wstring>> Decode(std::wstring_view block) {
    // The decoder takes a byte count, so the wide length is multiplied by the width of wchar_t.
    return DecodeHandedPaths(block.data(), block.size() * sizeof(wchar_t));
}

TEST(HandedPathsTest, ABlockCarriesEveryKindOfFullPathUnchanged) {
    std::vector<std::wstring> paths{L"C:\\程序\\tool.exe", L"d:\\Data",
                                    L"\\\\server\\share\\a b.txt", L"E:\\"};
    std::wstring block = EncodeHandedPaths(paths);
    // Drive, UNC and drive-root paths come back exactly as encoded.
    EXPECT_EQ(Decode(block), paths);
}

// A single refused path refuses the whole block; the last case fails only on its second path.
TEST(HandedPathsTest, AnyFaultRefusesTheWholeBlock) {
    const std::wstring_view refused[] = {
        L""sv,
        L"C:\\a.exe"sv,                // no terminating null
        L"C:\\a.exe\0\0"sv,            // an empty path
        L"a.exe\0"sv,                  // relative
        L"C:a.exe\0"sv,                // relative to a drive's folder
        L"\\\\.\\PhysicalDrive0\0"sv,  // a device
        L"\\\\?\\C:\\a.exe\0"sv,       // the raw namespace
        L"C:\\a.exe:stream\0"sv,       // an alternate data stream
        L"C:\\a\nb.exe\0"sv,           // a control character
        L"C:\\a*.exe\0"sv,             // a wildcard
        L"C:\\ok.exe\0/etc/passwd\0"sv,
    };
    for (std::wstring_view block : refused)
        EXPECT_EQ(Decode(block), std::nullopt) << std::wstring(block).c_str();

    // Seven bytes are not a whole number of wide characters, and a null pointer is refused even
    // with a non-zero size.
    const char odd[] = {'C', 0, ':', 0, '\\', 0, 0};
    EXPECT_EQ(DecodeHandedPaths(odd, sizeof(odd)), std::nullopt);
    EXPECT_EQ(DecodeHandedPaths(nullptr, 16), std::nullopt);
}

TEST(HandedPathsTest, TheProgramToStartComesFromItsRecordsElseFromTheStoreFile) {
    struct Case {
        const wchar_t* path;
        const wchar_t* fileName;
        const wchar_t* fileConfig;
        const wchar_t* program;
    } cases[] = {
        {L"C:\\Lq\\", L"Zr.exe", L"D:\\Other\\TextFile\\Lists.ini", L"C:\\Lq\\Zr.exe"},
        {L"C:\\Lq", L"", L"", L"C:\\Lq\\Zr_Start.exe"},
        {L"", L"Zr.exe", L"D:\\程序\\TextFile\\Lists.ini", L"D:\\程序\\Zr_Start.exe"},
        {L" ", L"", L"D:\\程序\\textfile\\LISTS.INI", L"D:\\程序\\Zr_Start.exe"},
        {L"", L"", L"D:\\程序\\Lists.ini", L""},
        {L"", L"", L"TextFile\\Lists.ini", L""},
        {L"", L"", L"", L""},
    };
    // A non-blank path is joined with fileName, or with Zr_Start.exe when fileName is empty. A
    // blank path ignores fileName and takes the folder above a TextFile folder, matched in any
    // case, that holds fileConfig. Otherwise there is no program.
    for (const Case& c : cases)
        EXPECT_EQ(ProgramToStart(c.path, c.fileName, c.fileConfig), c.program)
            << c.path << "|" << c.fileConfig;
}

}  // namespace
}  // namespace wq
