/*
 * Checks EnumerateFolder, which passes each entry name of a folder to a callback, and GetDirFiles,
 * which uses such an enumerator to turn a folder and an extension into full paths. The fixture
 * builds a folder per process id holding a subfolder named like a shortcut, extensions in both
 * cases, a non-ASCII name, a text file and a hidden system file. Listing ignores attributes and
 * yields the dot entries. A missing folder yields nothing, and GetDirFiles tolerates spaces and a
 * missing backslash.
 */
#include "platform/folder_entries.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/store/dir_files.h"

namespace wq {
namespace {

using Paths = std::vector<std::wstring>;

class FolderEntriesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               (L"wq_folder_entries_" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / L"Sub.lnk");
        for (const wchar_t* name :
             {L"a.lnk", L"B.LNK", L"快捷方式.lnk", L"note.txt", L"hidden.lnk"})
            std::ofstream(dir_ / name) << "x";
        // Hidden and system together, so the listing test shows that neither attribute filters an
        // entry out.
        SetFileAttributesW((dir_ / L"hidden.lnk").c_str(),
                           FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    }
    void TearDown() override {
        SetFileAttributesW((dir_ / L"hidden.lnk").c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(dir_);
    }
    static Paths Sorted(Paths paths) {
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    std::filesystem::path dir_;
};

TEST_F(FolderEntriesTest, ListsEveryEntryWhateverItsAttributes) {
    Paths names;
    // The trailing backslash is required here, since the enumerator gets the folder as a prefix.
    EnumerateFolder(dir_.wstring() + L"\\",
                    [&](const std::wstring& name) { names.push_back(name); });
    EXPECT_EQ(Sorted(names), Sorted({L".", L"..", L"Sub.lnk", L"a.lnk", L"B.LNK", L"快捷方式.lnk",
                                     L"note.txt", L"hidden.lnk"}));

    names.clear();
    EnumerateFolder(dir_.wstring() + L"\\missing\\",
                    [&](const std::wstring& name) { names.push_back(name); });
    EXPECT_TRUE(names.empty());
}

TEST_F(FolderEntriesTest, GetDirFilesFindsTheSameOnASloppyPath) {
    const std::wstring folder = dir_.wstring();
    // The match ignores case (B.LNK) and takes the folder Sub.lnk too; the names are joined to the
    // folder with one backslash.
    Paths clean = GetDirFiles(folder + L"\\", L".lnk", EnumerateFolder);
    EXPECT_EQ(Sorted(clean),
              Sorted({folder + L"\\Sub.lnk", folder + L"\\a.lnk", folder + L"\\B.LNK",
                      folder + L"\\快捷方式.lnk", folder + L"\\hidden.lnk"}));
    EXPECT_EQ(GetDirFiles(L"  " + folder + L" ", L".lnk", EnumerateFolder), clean);
    // ".*" takes all six real entries but not "." and "..", which the plain listing includes.
    EXPECT_EQ(GetDirFiles(folder, L".*", EnumerateFolder).size(), 6u);
    // A path naming a file rather than a folder yields no entries.
    EXPECT_TRUE(GetDirFiles(folder + L"\\note.txt", L".*", EnumerateFolder).empty());
}

}  // namespace
}  // namespace wq
