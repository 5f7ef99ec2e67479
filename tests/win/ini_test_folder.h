// Shared by the Windows tests of the INI store: a fresh folder per test and
// whole-file byte access that bypasses the store.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace wq {

class IniTestFolder : public ::testing::Test {
  protected:
    // Each test gets its own folder under the temp path, named after its suite, its test and the
    // process id, so separate test processes never share one. Any leftover folder of that name is
    // emptied first, and the ASSERT stops the test if the folder cannot be made.
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("wq_") + info->test_suite_name() + "_" + info->name();
        // Parameterized test names contain '/', which would otherwise act as a path separator
        // inside the folder name.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // Each narrow char is widened one by one, which keeps the name intact only while it is
        // ASCII.
        dir_ = std::wstring(temp) + std::wstring(name.begin(), name.end()) + L"_" +
               std::to_wstring(GetCurrentProcessId());
        RemoveTree(dir_);
        ASSERT_TRUE(CreateDirectoryW(dir_.c_str(), nullptr));
    }
    void TearDown() override { RemoveTree(dir_); }

    std::wstring PathOf(const std::wstring& name) const { return dir_ + L"\\" + name; }

    // CREATE_ALWAYS truncates or creates the file, and share mode 0 keeps others out while it is
    // written. The byte count is checked after CloseHandle so a short write does not leak the
    // handle.
    static void Put(const std::wstring& path, const std::string& bytes) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD done = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
        CloseHandle(file);
        ASSERT_EQ(done, bytes.size());
    }

    // A file that cannot be opened reads as empty, the same as an empty file. It shares read,
    // write and delete so it can read while the store or another reader holds the file.
    static std::string Get(const std::wstring& path) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return {};
        // Only the low 32 bits of the size are taken, and resize below trims to what ReadFile
        // actually returned.
        std::string bytes(GetFileSize(file, nullptr), '\0');
        DWORD done = 0;
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
        CloseHandle(file);
        bytes.resize(done);
        return bytes;
    }

    static bool Exists(const std::wstring& path) {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::wstring dir_;

  private:
    // Only files directly in the folder are deleted. Read-only is cleared first so DeleteFileW can
    // remove files a test marked read-only.
    static void RemoveTree(const std::wstring& dir) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((dir + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") continue;
                std::wstring path = dir + L"\\" + name;
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(dir.c_str());
    }
};

}  // namespace wq
