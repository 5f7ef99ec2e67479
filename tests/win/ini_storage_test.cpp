// The Win32 storage under TMyIni: changes from other processes, refused writes,
// and readers that hold the file open.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>

#include "core/ini/my_ini.h"
#include "core/text/unicode.h"
#include "helpers/ini_writer_value.h"
#include "ini_test_folder.h"
#include "ini_writer_process.h"

namespace wq {
namespace {

class WinIniStorage : public IniTestFolder {
  protected:
    int FilesInFolder() const {
        int count = 0;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((dir_ + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return 0;
        do count += !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        while (FindNextFileW(search, &found));
        FindClose(search);
        return count;
    }
};

FILETIME LastWriteTime(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

void SetLastWriteTime(const std::wstring& path, FILETIME time) {
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
    CloseHandle(file);
}

// The other process writes a value of the same length, and the file time is put
// back as a coarse clock would leave it: only the shared generation tells.
TEST_F(WinIniStorage, AWriteByAnotherProcessIsSeenAtTheNextRead) {
    const std::wstring path = PathOf(L"g.ini");
    TMyIni ini(path);
    ini.WriteString(L"S", L"k0", WriterValue(1, 0, 8));
    ASSERT_EQ(ini.ReadString(L"S", L"k0"), WriterValue(1, 0, 8));
    const FILETIME before = LastWriteTime(path);
    const std::string bytesBefore = Get(path);

    WriterProcess other({path, L"k", L"1", L"2", L"2", L"8"});
    ASSERT_TRUE(other.Started());
    ASSERT_EQ(other.Wait(20000), 0u);
    SetLastWriteTime(path, before);
    ASSERT_EQ(Get(path).size(), bytesBefore.size());
    ASSERT_NE(Get(path), bytesBefore);

    EXPECT_EQ(ini.ReadString(L"S", L"k0"), WriterValue(2, 0, 8));

    // A program that bypasses the store moves no generation; the file's size does.
    Put(path, "[S]\r\nk0=outside\r\n");
    EXPECT_EQ(ini.ReadString(L"S", L"k0"), L"outside");
}

// The change check has a fast way for plain drive paths and the long way for
// the rest; each spelling of a path sees a file written around the store, and
// a file that appears after a read that found none.
TEST_F(WinIniStorage, WritesAroundTheStoreAreSeenWhateverThePathsSpelling) {
    const std::wstring path = PathOf(L"spelt.ini");
    std::wstring slashes = path;
    std::replace(slashes.begin(), slashes.end(), L'\\', L'/');
    std::wstring lowerDrive = path;
    lowerDrive[0] = static_cast<wchar_t>(towlower(lowerDrive[0]));
    const size_t folderEnd = path.rfind(L'\\');
    const std::wstring dotted = path.substr(0, folderEnd) + L"\\.\\" + path.substr(folderEnd + 1);
    const std::wstring climbed =
        path.substr(0, folderEnd) + L"\\x\\..\\" + path.substr(folderEnd + 1);
    for (const std::wstring& spelling :
         {path, slashes, lowerDrive, dotted, climbed, L"\\\\?\\" + path}) {
        SCOPED_TRACE(WideToUtf8(spelling));
        DeleteFileW(path.c_str());
        TMyIni ini(spelling);
        EXPECT_EQ(ini.ReadString(L"S", L"k", L"none"), L"none");
        Put(path, "[S]\r\nk=first\r\n");
        EXPECT_EQ(ini.ReadString(L"S", L"k"), L"first");
        Put(path, "[S]\r\nk=second one\r\n");
        EXPECT_EQ(ini.ReadString(L"S", L"k"), L"second one");
    }
}

TEST_F(WinIniStorage, AReadOnlyFileRefusesWritesAndStaysAsItWas) {
    const std::wstring path = PathOf(L"ro.ini");
    const std::string start = "[S]\r\nk=v\r\n";
    Put(path, start);
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    TMyIni ini(path);

    try {
        ini.WriteString(L"S", L"k", L"new");
        ADD_FAILURE() << "the write went through";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(error.Message(), L"Unable to write to " + path);
    }
    EXPECT_THROW(ini.EraseSection(L"S"), IniWriteError);
    EXPECT_NO_THROW(ini.DeleteKey(L"S", L"k"));  // a refused deletion is ignored

    EXPECT_EQ(Get(path), start);
    EXPECT_EQ(ini.ReadString(L"S", L"k"), L"v");
    EXPECT_EQ(FilesInFolder(), 1) << "a temporary file was left behind";
}

// A reader that opened the file without sharing deletion holds the replacement
// up until it lets go; the write waits for it instead of failing.
TEST_F(WinIniStorage, AReaderHoldingTheFileOpenDelaysAWriteWithoutFailingIt) {
    const std::wstring path = PathOf(L"held.ini");
    Put(path, "[S]\r\nk=v\r\n");
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread release([held] {
        Sleep(150);
        CloseHandle(held);
    });
    TMyIni ini(path);
    EXPECT_NO_THROW(ini.WriteString(L"S", L"k", L"written"));
    release.join();
    EXPECT_EQ(TMyIni(path).ReadString(L"S", L"k"), L"written");
}

// The platform's own functions read the file while the store replaces it over
// and over: no write fails and no read sees anything but a written value.
TEST_F(WinIniStorage, PlatformReadersDoNotDisturbWrites) {
    const std::wstring path = PathOf(L"busy.ini");
    constexpr int kWrites = 60;
    TMyIni ini(path);
    ini.WriteString(L"S", L"k", WriterValue(0, 0, 100));
    std::atomic<bool> done{false};
    std::set<std::wstring> seen;
    int reads = 0;
    std::thread reader([&] {
        wchar_t value[2048];
        while (!done) {
            GetPrivateProfileStringW(L"S", L"k", L"<absent>", value, 2048, path.c_str());
            seen.insert(value);
            ++reads;
        }
    });
    int failures = 0;
    for (int i = 1; i <= kWrites; ++i) {
        try {
            ini.WriteString(L"S", L"k", WriterValue(i, 0, 100));
        } catch (const IniWriteError&) {
            ++failures;
        }
    }
    done = true;
    reader.join();

    EXPECT_EQ(failures, 0);
    EXPECT_GT(reads, 10);
    for (const std::wstring& value : seen) {
        const int round = _wtoi(value.c_str());
        EXPECT_EQ(value, WriterValue(round, 0, 100)) << WideToUtf8(value);
        EXPECT_LE(round, kWrites);
    }
    EXPECT_EQ(TMyIni(path).ReadString(L"S", L"k"), WriterValue(kWrites, 0, 100));
}

}  // namespace
}  // namespace wq
