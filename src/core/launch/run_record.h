// The day-by-day record of everything started: TextFile\Run_Record\<day>.txt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/launch/run_item.h"
#include "core/text/encoding.h"

namespace wq {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// program folder + "TextFile\Run_Record\", where the day files live.
std::wstring RunRecordFolder(std::wstring_view programFolder);

// "yyyy年 mm月 dd", the name of a day's file without its ".txt".
std::wstring RunRecordDayName(const CalendarDate& date);

// One block, its closing empty line included; `timeText` is the run's time in
// the locale's long time format.
std::wstring FormatRunRecordBlock(const TRunInfo& info, std::wstring_view timeText);

// What to put on disk to add a block to a day file: new files are UTF-8 with a
// mark; an existing file keeps its encoding, and an ANSI file that cannot hold
// the block is rewritten whole as UTF-8. A UTF-16 file cut inside its last
// character is rewritten whole, with U+FFFD for that character.
struct RunRecordWrite {
    bool replaceWhole = false;
    std::string bytes;
};
RunRecordWrite PlanRunRecordWrite(const std::optional<std::string>& existing,
                                  std::wstring_view block, const AnsiCodec& ansi);

}  // namespace wq
