// Writing the run record: one block per start in TextFile\Run_Record\<day>.txt.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

#include "core/launch/run_item.h"

namespace wq {

// The local date and time of a run.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual SYSTEMTIME Now() const = 0;
};

const Clock& SystemClock();

// Raised when the day file cannot be written; the message names the file.
class RunRecordWriteError : public std::runtime_error {
  public:
    explicit RunRecordWriteError(const std::wstring& path);
};

// program folder + "TextFile\Run_Record\" + "yyyy年 mm月 dd" + ".txt"
std::wstring RunRecordDayFile(const std::wstring& programFolder, const SYSTEMTIME& time);

// Appends the run's block to the day file, creating the folder and the file
// when they are missing. Throws RunRecordWriteError.
void WriteRunRecord(const TRunInfo& info, const std::wstring& programFolder,
                    const Clock& clock = SystemClock());

}  // namespace wq
