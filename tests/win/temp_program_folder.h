// A fresh program folder per test under %TEMP%, removed with everything in it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace wq {

class TempProgramFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("wq_") + info->test_suite_name() + "_" + info->name();
        folder_ = std::wstring(temp) + std::wstring(name.begin(), name.end()) + L"_" +
                  std::to_wstring(GetCurrentProcessId()) + L"\\";
        std::filesystem::remove_all(folder_);
        ASSERT_TRUE(std::filesystem::create_directories(folder_));
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A file under the program folder with these bytes, its folders created.
    std::wstring Put(const std::wstring& relative, const std::string& bytes) const {
        std::filesystem::path path = folder_ + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.wstring();
    }

    static std::string Get(const std::wstring& path) {
        std::ifstream file(std::filesystem::path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    std::wstring folder_;  // with its trailing backslash
};

}  // namespace wq
