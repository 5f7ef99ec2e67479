// The program information report: the version strings of a file, its size and
// its name as lines of text, the question that offers to save it, and the
// bytes of the saved file.
#pragma once

#include <string>
#include <string_view>

#include "core/store/file_failure.h"

namespace wq {

// The version strings the report shows, in its order.
struct VersionStrings {
    std::wstring CompanyName;
    std::wstring FileDescription;
    std::wstring FileVersion;
    std::wstring InternalName;
    std::wstring LegalCopyright;
    std::wstring LegalTrademarks;
    std::wstring OriginalFilename;
    std::wstring ProductName;
    std::wstring ProductVersion;
};

// One "label → value" line per string (an empty value leaves the label alone),
// "文件大小 → " only with a size text, then an empty line, the line naming the
// file (by the file-name part of `fileName`) and two line ends. Lines end in CR LF.
std::wstring FileInfoReport(const VersionStrings& strings, std::wstring_view sizeText,
                            std::wstring_view fileName);

// The report followed by the offer to save it, as the dialog shows it.
std::wstring SaveReportQuestion(std::wstring_view report, std::wstring_view fileName);

// The saved file: UTF-8 with a byte-order mark, so that the labels read the
// same under every code page; the report and one more line end.
std::string ReportFileBytes(std::wstring_view report);

// What the user is told when the report file cannot be written.
std::wstring ReportSaveFailureText(std::wstring_view path, FileFailure failure);

}  // namespace wq
