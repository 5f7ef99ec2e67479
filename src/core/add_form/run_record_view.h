// The run-record viewer's rules: which files are days, what the text pane
// shows of a day, and what deleting days leaves in the day list.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/file_failure.h"
#include "core/text/encoding.h"

namespace wq {

// The days are the files directly in the run-record folder that match this.
inline constexpr std::wstring_view kDayFilePattern = L"*.txt";

// A day file's bytes as the text pane shows them: decoded by their byte-order
// mark (UTF-8, UTF-16LE), in the ANSI code page without one. What cannot be
// decoded shows as U+FFFD, and a NUL too, so that nothing after it is lost.
std::wstring DayText(std::string_view bytes, const AnsiCodec& ansi);

// What the pane says meanwhile, and instead of a day that could not be read.
std::wstring DayLoadingText(std::wstring_view day);
std::wstring DayReadFailureText(std::wstring_view day, FileFailure failure);

// Deleting days in list order. A day whose file is gone leaves the list; one
// the file system keeps stays listed, and the message says which and why.
struct DayDeletion {
    std::vector<std::wstring> kept;
    std::wstring message;  // empty when every file went
};
DayDeletion DeleteDays(const std::vector<std::wstring>& days,
                       const std::function<FileFailure(const std::wstring& day)>& remove);

}  // namespace wq
