/*
 * Writes one block per run into a day file under the program folder. WriteRunRecord takes the time
 * from a Clock, derives the day file's path and creates its folder. It then takes the INI
 * storage's writer lock for that path and holds it while the existing file is read and the new
 * bytes are written. PlanRunRecordWrite chooses between appending in place and replacing the whole
 * file through the storage. Each failure to create, read or write is thrown as RunRecordWriteError
 * naming the day file.
 */
#include "platform/run_record_win.h"

#include <shlobj.h>

#include <iterator>
#include <memory>
#include <optional>

#include "core/ini/ini_storage.h"
#include "core/launch/run_record.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

class LocalClock final : public Clock {
  public:
    SYSTEMTIME Now() const override {
        SYSTEMTIME time;
        GetLocalTime(&time);
        return time;
    }
};

// The locale's long time format.
std::wstring LongTimeText(const SYSTEMTIME& time) {
    // If the format call fails, the time text is left empty and the record is still written.
    wchar_t text[128] = {};
    if (!GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text,
                         static_cast<int>(std::size(text))))
        return {};
    return text;
}

void EnsureFolder(const std::wstring& folder, const std::wstring& dayFile) {
    // SHCreateDirectoryExW creates every missing level, and an existing folder counts as success;
    // the error it throws names the day file, not the folder.
    int result = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    if (result != ERROR_SUCCESS && result != ERROR_ALREADY_EXISTS)
        throw RunRecordWriteError(dayFile);
}

void Append(const std::wstring& path, const std::string& bytes) {
    // OPEN_EXISTING opens without creating the file, and FILE_APPEND_DATA makes each write land at
    // the end of the file.
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw RunRecordWriteError(path);
    DWORD written = 0;
    // A short write counts as a failure; the handle is closed before the throw.
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    CloseHandle(file);
    if (!ok) throw RunRecordWriteError(path);
}

std::optional<std::string> ReadExisting(IniStorage& storage, const std::wstring& path) {
    std::string bytes;
    FileStamp stamp;
    // Missing is not an error: the plan simply gets no existing bytes. Only Failed throws.
    switch (storage.Read(path, bytes, stamp)) {
        case ReadResult::Ok:
            return bytes;
        case ReadResult::Missing:
            return std::nullopt;
        case ReadResult::Failed:
            break;
    }
    throw RunRecordWriteError(path);
}

}  // namespace

const Clock& SystemClock() {
    static const LocalClock clock;
    return clock;
}

RunRecordWriteError::RunRecordWriteError(const std::wstring& path)
    : std::runtime_error("Unable to write to " + WideToUtf8(path)) {}

std::wstring RunRecordDayFile(const std::wstring& programFolder, const SYSTEMTIME& time) {
    CalendarDate date{time.wYear, time.wMonth, time.wDay};
    return RunRecordFolder(programFolder) + RunRecordDayName(date) + L".txt";
}

void WriteRunRecord(const TRunInfo& info, const std::wstring& programFolder, const Clock& clock) {
    const SYSTEMTIME now = clock.Now();
    const std::wstring path = RunRecordDayFile(programFolder, now);
    EnsureFolder(RunRecordFolder(programFolder), path);

    // The file store's writer lock and atomic replace serve the day files too.
    IniStorage& storage = SystemIniStorage();
    // The lock lives until the function returns, so it covers the read below and either write.
    std::unique_ptr<StorageLock> lock = storage.Lock(path);
    std::wstring block = FormatRunRecordBlock(info, LongTimeText(now));
    // The existing bytes, the new block and the storage's ANSI codec decide whether the result is
    // appended or replaces the file.
    RunRecordWrite write = PlanRunRecordWrite(ReadExisting(storage, path), block, storage.Ansi());
    FileStamp stamp;
    if (!write.replaceWhole)
        Append(path, write.bytes);
    else if (!storage.Replace(path, write.bytes, stamp))
        throw RunRecordWriteError(path);
}

}  // namespace wq
