#include "platform/file_search.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace wq {
namespace {

using Paths = std::vector<std::wstring>;

// Files at two depths, a folder whose name matches, and a file whose name
// only begins like a match.
class FileSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               (L"wq_file_search_" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / L"子目录" / L"深");
        std::filesystem::create_directories(dir_ / L"folder.txt");
        for (const wchar_t* name : {L"a.txt", L"B.TXT", L"c.log", L"d.txt.bak", L"e.txtx",
                                    L"子目录\\f.txt", L"子目录\\深\\g.txt"})
            std::ofstream(dir_ / name) << "x";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The paths found, and how many times the end came and after how many files.
    struct Found {
        Paths paths;
        int ends = 0;
        size_t filesBeforeEnd = 0;
    };
    Found Search(const std::wstring& folder, bool subFolders) const {
        Found found;
        SearchFiles(folder, L"*.txt", subFolders,
                    {[&](const std::wstring& in, const std::wstring& name) {
                         found.paths.push_back(in + name);
                     },
                     [&] {
                         ++found.ends;
                         found.filesBeforeEnd = found.paths.size();
                     }});
        std::sort(found.paths.begin(), found.paths.end());
        return found;
    }
    std::wstring Folder() const { return dir_.wstring() + L"\\"; }

    std::filesystem::path dir_;
};

TEST_F(FileSearchTest, OneFolderOrItsSubFoldersTooThenTheEnd) {
    Found top = Search(Folder(), false);
    EXPECT_EQ(top.paths, (Paths{Folder() + L"B.TXT", Folder() + L"a.txt"}));
    EXPECT_EQ(top.ends, 1);
    EXPECT_EQ(top.filesBeforeEnd, 2u);

    // Without its trailing backslash the folder is the same.
    Found deep = Search(dir_.wstring(), true);
    EXPECT_EQ(deep.paths, (Paths{Folder() + L"B.TXT", Folder() + L"a.txt",
                                 Folder() + L"子目录\\f.txt", Folder() + L"子目录\\深\\g.txt"}));
    EXPECT_EQ(deep.ends, 1);
}

TEST_F(FileSearchTest, AMissingFolderFindsNothingAndStillEnds) {
    Found none = Search(Folder() + L"gone\\", true);
    EXPECT_TRUE(none.paths.empty());
    EXPECT_EQ(none.ends, 1);
}

}  // namespace
}  // namespace wq
