// TWqFileInfo on Zr_Start.exe, a system library of Wine, the test program
// itself and files without version information.
#include "components/wq_file_info.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/text/size_text.h"
#include "core/text/unicode.h"
#include "platform/process.h"
#include "temp_program_folder.h"

namespace wq {
namespace {

// The build hands over Unix paths when the tests run under Wine.
std::wstring BuildPath(const char* path) {
    std::wstring wide = Utf8ToWide(path);
    // A Unix path becomes a path on drive Z:: "/home/b/Zr_Start.exe" becomes
    // "Z:\home\b\Zr_Start.exe"; a Windows path is left as it is.
    if (!wide.empty() && wide[0] == L'/') {
        wide.insert(0, L"Z:");
        for (wchar_t& c : wide) c = c == L'/' ? L'\\' : c;
    }
    return wide;
}

// Read once at static initialisation from the path the build passes in.
const std::wstring kZrStart = BuildPath(WQ_ZR_START_EXE);

class WqFileInfoTest : public TempProgramFolder {};

TEST_F(WqFileInfoTest, ReadsEveryStringOfZrStart) {
    TWqFileInfo info;
    info.SetFileName(kZrStart);
    EXPECT_EQ(info.FileName(), kZrStart);
    EXPECT_EQ(info.CompanyName(), L"Wq-Lunquo 开发组");
    EXPECT_EQ(info.FileDescription(), L"Wq-Lunquo 快速启动");
    EXPECT_EQ(info.FileVersion(), L"1.0.0.37");
    EXPECT_EQ(info.FileVersionWqNumeric(), 37);
    EXPECT_EQ(info.InternalName(), L"Zr_Start");
    EXPECT_EQ(info.LegalCopyright(),
              L"版权所有 (C) Wq-Lunquo 开发组");  // asked as "LegalCopyRight"
    EXPECT_EQ(info.LegalTrademarks(), L"");
    EXPECT_EQ(info.OriginalFilename(), L"Zr_Start.exe");  // asked as "OriginalFileName"
    EXPECT_EQ(info.ProductName(), L"Wq-Lunquo");
    EXPECT_EQ(info.ProductVersion(), L"1.0.0.37");
    EXPECT_EQ(info.Comments(), L"快速启动工具");
    // The size text is the file's byte count as SizeText formats it.
    EXPECT_EQ(info.FileSize(), SizeText(std::filesystem::file_size(kZrStart)));
    EXPECT_NE(info.FileSize(), L"");
    EXPECT_EQ(info.About(), L"关于...");
}

TEST_F(WqFileInfoTest, ReadsASystemLibrary) {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    TWqFileInfo info;
    info.SetFileName(std::wstring(system) + L"\\kernel32.dll");
    EXPECT_EQ(info.ProductName(), L"Wine");
    EXPECT_EQ(info.FileDescription(), L"Wine kernel DLL");
    EXPECT_GT(info.FileVersionWqNumeric(), 0);
    // The system library's version must likewise end in "." followed by its numeric value.
    EXPECT_TRUE(info.FileVersion().ends_with(L"." + std::to_wstring(info.FileVersionWqNumeric())))
        << info.FileVersion();
}

TEST_F(WqFileInfoTest, FilesWithoutVersionInformationChangeNothingButTheName) {
    const std::wstring text = Put(L"plain.txt", "no resource here");
    TWqFileInfo info;
    info.SetFileName(kZrStart);
    // A file without a version resource, a missing file and a folder: each changes only FileName,
    // and every other value stays as read from Zr_Start.
    for (const std::wstring& other : {text, folder_ + L"missing.exe", folder_}) {
        info.SetFileName(other);
        EXPECT_EQ(info.FileName(), other);
        EXPECT_EQ(info.ProductName(), L"Wq-Lunquo");
        EXPECT_EQ(info.FileVersion(), L"1.0.0.37");
        EXPECT_EQ(info.FileSize(), SizeText(std::filesystem::file_size(kZrStart)));
    }
}

TEST_F(WqFileInfoTest, AnEmptyNameReadsTheProgramItself) {
    // An empty and a blank name both read the running test program, compared ignoring case.
    for (const wchar_t* empty : {L"", L"  "}) {
        TWqFileInfo info;
        info.SetFileName(empty);
        EXPECT_TRUE(EqualsNoCase(info.FileName(), ProgramFolder() + L"file_info_test.exe"))
            << info.FileName();
        EXPECT_EQ(info.ProductName(), L"launch test");
        EXPECT_EQ(info.FileVersionWqNumeric(), 5);
    }
}

}  // namespace
}  // namespace wq
