// WriteRunRecord with a clock of the test's choosing, on the day files of a
// temporary program folder.
#include "platform/run_record_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/text/unicode.h"
#include "temp_program_folder.h"

namespace wq {
namespace {

// Now returns whatever time the test last stored, so each record is stamped with the moment the
// case picks through Write.
class FixedClock final : public Clock {
  public:
    SYSTEMTIME Now() const override { return time; }
    SYSTEMTIME time{};
};

// Only the date and time-of-day fields are set; day of week and milliseconds stay zero.
SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    SYSTEMTIME time{};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    return time;
}

// The exact bytes expected of a UTF-8 day file: the three-byte byte order mark once, then the text
// in UTF-8.
std::string Utf8Bom(const std::wstring& text) {
    return "\xEF\xBB\xBF" + WideToUtf8(text);
}

class RunRecordTest : public TempProgramFolder {
  protected:
    // folder_ is joined directly to the relative part, so it must end with a backslash; a day name
    // reads like 2010年 05月 07, with the month and day zero-padded.
    std::wstring DayFile(const wchar_t* day) const {
        return folder_ + L"TextFile\\Run_Record\\" + day + L".txt";
    }
    // The clock is set before the call, so the record and the day file it goes to both follow the
    // chosen time.
    void Write(const TRunInfo& info, const SYSTEMTIME& time) {
        clock_.time = time;
        WriteRunRecord(info, folder_, clock_);
    }

    FixedClock clock_;
    // The arguments are empty for both items, yet the program's record shows 无参数 while the
    // folder's shows an empty arguments line, as the expected text of the first case shows.
    const TRunInfo program_{L"C:\\Tools\\edit.exe", L"编辑器", L"",
                            RunKind::ProgramWithoutArguments};
    const TRunInfo folder_item_{L"D:\\My Games", L"游戏", L"", RunKind::Folder};
};

TEST_F(RunRecordTest, RunsOfOneDayAppendToOneNewUtf8FileInAFolderMadeForIt) {
    // The record folder must be absent at the start, so the case proves WriteRunRecord creates it.
    ASSERT_FALSE(std::filesystem::exists(folder_ + L"TextFile\\Run_Record"));
    Write(program_, At(2010, 5, 7, 9, 5, 1));
    Write(folder_item_, At(2010, 5, 7, 21, 30, 0));
    // The byte order mark appears once at the start, the 21:30 record follows the 09:05 one, and
    // the folder's record ends with one more line break than the program's.
    EXPECT_EQ(
        Get(DayFile(L"2010年 05月 07")),
        Utf8Bom(
            L"09:05:01   名称：编辑器\r\n路径：C:\\Tools\\edit.exe\r\n参数：无参数\r\n"
            L"类型：无参数应用\r\n\r\n"
            L"21:30:00   名称：游戏\r\n路径：D:\\My Games\r\n参数：\r\n类型：文件夹\r\n\r\n\r\n"));
}

TEST_F(RunRecordTest, ARunAfterMidnightStartsTheNextDaysFile) {
    Write(program_, At(2010, 5, 7, 23, 59, 59));
    Write(program_, At(2010, 5, 8, 0, 0, 1));
    std::string first = Get(DayFile(L"2010年 05月 07"));
    std::string second = Get(DayFile(L"2010年 05月 08"));
    // 23:59:59 on the 7th stays in the 7th's file, and 00:00:01 on the 8th must not land there.
    EXPECT_NE(first.find("23:59:59   "), std::string::npos);
    EXPECT_EQ(first.find("00:00:01   "), std::string::npos);
    // The next day's file is new, so it starts with its own byte order mark directly followed by
    // the first record.
    EXPECT_EQ(second.find("\xEF\xBB\xBF"
                          "00:00:01   "),
              0u);
}

TEST_F(RunRecordTest, AnAnsiDayFileIsAppendedInAnsi) {
    // The existing bytes and the decoding below use code page 936, so the case stops unless that
    // is the system's ANSI code page.
    ASSERT_EQ(GetACP(), 936u) << "run under LANG=zh_CN.UTF-8";
    const std::string old = "\xBE\xC9\xBC\xC7\xC2\xBC\r\n";  // 旧记录 in GBK
    Put(L"TextFile\\Run_Record\\2010年 05月 07.txt", old);
    Write(program_, At(2010, 5, 7, 9, 5, 1));

    std::string bytes = Get(DayFile(L"2010年 05月 07"));
    // The old bytes stay untouched at the front, and no byte order mark is put before them.
    ASSERT_EQ(bytes.compare(0, old.size(), old), 0);
    // With MB_ERR_INVALID_CHARS the length is 0 if any appended byte is not valid in code page
    // 936; the text then stays empty and the comparison fails.
    int length = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(),
                                     static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
    EXPECT_EQ(text,
              L"旧记录\r\n09:05:01   名称：编辑器\r\n路径：C:\\Tools\\edit.exe\r\n"
              L"参数：无参数\r\n类型：无参数应用\r\n\r\n");
}

TEST_F(RunRecordTest, ADayFileThatCannotBeWrittenRaisesAnErrorNamingIt) {
    const std::string old = "\xEF\xBB\xBFold\r\n";
    const std::wstring path = Put(L"TextFile\\Run_Record\\2010年 05月 07.txt", old);
    // Share mode 0 holds the file exclusively, so WriteRunRecord cannot open it for writing.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
        Write(program_, At(2010, 5, 7, 9, 5, 1));
        ADD_FAILURE() << "no error raised";
    } catch (const RunRecordWriteError& error) {
        // The message must contain the file's full path in UTF-8.
        EXPECT_NE(std::string(error.what()).find(WideToUtf8(path)), std::string::npos)
            << error.what();
    }
    // The handle is released before reading back, and the file must still hold only the old bytes.
    CloseHandle(held);
    EXPECT_EQ(Get(path), old);
}

}  // namespace
}  // namespace wq
