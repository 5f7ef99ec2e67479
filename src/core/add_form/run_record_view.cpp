/*
 * Turns a day file's bytes into the text the pane shows, builds the pane's loading and failure
 * lines, and deletes days through a caller-supplied remover while collecting the days that stay.
 * Reason maps each FileFailure to the explanation used in both the read-failure line and the
 * deletion message.
 */
#include "core/add_form/run_record_view.h"

#include <algorithm>

namespace wq {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

std::wstring Reason(FileFailure failure) {
    switch (failure) {
        case FileFailure::None:
            return {};
        case FileFailure::Missing:
            return L"文件已不存在";
        case FileFailure::InUse:
            return L"文件正被其他程序使用";
        case FileFailure::Denied:
            return L"没有权限";
        case FileFailure::Other:
            break;
    }
    // FileFailure::Other, and any value outside the named cases, falls through to this general
    // refusal text.
    return L"系统拒绝了此操作";
}

std::wstring Quoted(std::wstring_view text) {
    return L"\"" + std::wstring(text) + L"\"";
}

}  // namespace

std::wstring DayText(std::string_view bytes, const AnsiCodec& ansi) {
    std::wstring text = DecodeText(bytes, ansi).text;
    // A UTF-16 file cut inside its last character.
    if (bytes.starts_with(kUtf16LeBom) && bytes.size() % 2 == 1) text += kReplacement;
    std::replace(text.begin(), text.end(), L'\0', kReplacement);
    return text;
}

std::wstring DayLoadingText(std::wstring_view day) {
    return L"正在读取 " + Quoted(day) + L" ...";
}

std::wstring DayReadFailureText(std::wstring_view day, FileFailure failure) {
    return L"无法读取 " + Quoted(day) + L": " + Reason(failure) + L".";
}

DayDeletion DeleteDays(const std::vector<std::wstring>& days,
                       const std::function<FileFailure(const std::wstring& day)>& remove) {
    DayDeletion deletion;
    for (const std::wstring& day : days) {
        FileFailure failure = remove(day);
        // Missing counts as success, because the file is already gone, so the day leaves the list
        // just like a deleted one.
        if (failure == FileFailure::None || failure == FileFailure::Missing) continue;
        deletion.kept.push_back(day);
        deletion.message += L"\r\n" + day + L": " + Reason(failure);
    }
    // Each failure line was collected with a leading CRLF, so the heading goes in front and every
    // kept day ends up on its own line below it.
    if (!deletion.kept.empty()) deletion.message = L"以下运行记录未能删除:" + deletion.message;
    return deletion;
}

}  // namespace wq
