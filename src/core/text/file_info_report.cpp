/*
 * Builds the texts for a program's version information: a report with one labelled line per
 * version string, a size line when a size is given and a closing line naming the file. It also
 * builds the question offering to save that report, the UTF-8 bytes of the saved file and the
 * message shown when saving fails.
 */
#include "core/text/file_info_report.h"

#include <utility>

#include "core/store/path_helpers.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

constexpr std::wstring_view kLineEnd = L"\r\n";

// None and Other name no cause, so both fall through to the generic refusal.
std::wstring WriteFailureReason(FileFailure failure) {
    switch (failure) {
        case FileFailure::Missing:
            return L"文件夹不存在";
        case FileFailure::InUse:
            return L"文件正被其他程序使用";
        case FileFailure::Denied:
            return L"没有权限";
        case FileFailure::None:
        case FileFailure::Other:
            break;
    }
    return L"系统拒绝了此操作";
}

}  // namespace

std::wstring FileInfoReport(const VersionStrings& strings, std::wstring_view sizeText,
                            std::wstring_view fileName) {
    // The pairs refer to the members of strings, which outlive the loop. An empty value still gets
    // its labelled line.
    const std::pair<const wchar_t*, const std::wstring&> lines[] = {
        {L"公司名称 → ", strings.CompanyName},        {L"文件说明 → ", strings.FileDescription},
        {L"文件版本 → ", strings.FileVersion},        {L"内部名称 → ", strings.InternalName},
        {L"版权所有 → ", strings.LegalCopyright},     {L"商标 → ", strings.LegalTrademarks},
        {L"原始文件名 → ", strings.OriginalFilename}, {L"产品名称 → ", strings.ProductName},
        {L"产品版本 → ", strings.ProductVersion},
    };
    std::wstring report;
    for (const auto& [label, value] : lines) report.append(label).append(value).append(kLineEnd);
    if (!sizeText.empty()) report.append(L"文件大小 → ").append(sizeText).append(kLineEnd);
    // Only the file-name part of fileName is shown.
    report.append(kLineEnd).append(L"文件名: ").append(FileNameOf(fileName)).append(L" 的信息 ");
    return report.append(kLineEnd).append(kLineEnd);
}

std::wstring SaveReportQuestion(std::wstring_view report, std::wstring_view fileName) {
    return std::wstring(report) + L"选择是保存 → " + std::wstring(FileNameOf(fileName)) +
           L" 的信息.";
}

// The UTF-8 byte-order mark comes first, and one more line end is added, so a report from
// FileInfoReport is saved ending in three CRLFs.
std::string ReportFileBytes(std::wstring_view report) {
    return "\xEF\xBB\xBF" + WideToUtf8(std::wstring(report) + std::wstring(kLineEnd));
}

std::wstring ReportSaveFailureText(std::wstring_view path, FileFailure failure) {
    return L"程序信息无法保存到 " + std::wstring(path) + L": " + WriteFailureReason(failure) + L".";
}

}  // namespace wq
