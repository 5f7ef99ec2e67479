/*
 * Checks the shell path helpers against the running system. GetPathKind tells folders, files and
 * missing paths apart whatever their letter case. FolderDisplayName gives a folder's last name, or
 * a drive root's volume label. GetSpecialFolder returns an existing folder with no trailing
 * backslash, and GetEnvPath joins an environment value with a suffix.
 */
#include "platform/shell_paths.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "core/store/path_helpers.h"

namespace wq {
namespace {

TEST(ShellPaths, WindowsPathsAndVolumes) {
    EXPECT_EQ(GetPathKind(L"C:\\windows"), PathKind::Folder);
    EXPECT_EQ(GetPathKind(L"c:\\WINDOWS\\notepad.exe"), PathKind::File);
    EXPECT_EQ(GetPathKind(L"C:\\no such\\thing.exe"), PathKind::Missing);
    EXPECT_EQ(FolderDisplayName(L"C:\\windows\\system32"), L"system32");
    // Given a trailing backslash, the path comes back exactly as given.
    EXPECT_EQ(FolderDisplayName(L"C:\\windows\\"), L"C:\\windows\\");
    wchar_t label[MAX_PATH + 1] = {};
    ASSERT_TRUE(GetVolumeInformationW(L"C:\\", label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                                      nullptr, 0));
    EXPECT_EQ(FolderDisplayName(L"C:\\"), label);
}

TEST(ShellPaths, SpecialFoldersHaveNoTrailingBackslashAndExist) {
    std::wstring desktop = GetSpecialFolder(CSIDL_DESKTOPDIRECTORY);
    ASSERT_FALSE(desktop.empty());
    EXPECT_NE(desktop.back(), L'\\');
    EXPECT_EQ(GetPathKind(desktop), PathKind::Folder);
}

TEST(ShellPaths, EnvironmentPathIsValuePlusSuffix) {
    SetEnvironmentVariableW(L"WQ_TEST_ROOT", L"D:\\Apps");
    EXPECT_EQ(GetEnvPath(L"WQ_TEST_ROOT", L"\\IE\\x.exe"), L"D:\\Apps\\IE\\x.exe");
    SetEnvironmentVariableW(L"WQ_TEST_ROOT", nullptr);
    // Once the variable is removed, only the suffix is left.
    EXPECT_EQ(GetEnvPath(L"WQ_TEST_ROOT", L"\\x"), L"\\x");
}

}  // namespace
}  // namespace wq
