/*
 * Builds a day file's name, formats one record block and decides the bytes that add the block to a
 * day file, all without touching the disk. The caller reads the existing day file, passes it to
 * PlanRunRecordWrite, and then either appends the returned bytes or replaces the file with them,
 * as replaceWhole says. The plan keeps one encoding throughout a file, so appended text always
 * matches what is already there.
 */
#include "core/launch/run_record.h"

#include "core/text/unicode.h"

namespace wq {
namespace {

constexpr std::wstring_view kLineEnd = L"\r\n";

// Document and NotStarted runs get no type line.
std::wstring_view TypeLine(RunKind kind) {
    switch (kind) {
        case RunKind::ProgramWithArguments:
            return L"类型：带参数应用";
        case RunKind::ProgramWithoutArguments:
            return L"类型：无参数应用";
        case RunKind::WebAddress:
            return L"类型：网页";
        case RunKind::Folder:
            return L"类型：文件夹";
        default:
            return {};
    }
}

// Zeros are put in front up to `width`; a number already that long or longer is kept whole, so 7
// at width 2 gives "07".
std::wstring Padded(int number, size_t width) {
    std::wstring digits = std::to_wstring(number);
    return std::wstring(digits.size() < width ? width - digits.size() : 0, L'0') + digits;
}

}  // namespace

std::wstring RunRecordFolder(std::wstring_view programFolder) {
    return std::wstring(programFolder) + L"TextFile\\Run_Record\\";
}

std::wstring RunRecordDayName(const CalendarDate& date) {
    return Padded(date.year, 4) + L"年 " + Padded(date.month, 2) + L"月 " + Padded(date.day, 2);
}

// Every line ends in CRLF, and a last CRLF leaves an empty line after each block. A Folder block
// gets one more empty line after its type line.
std::wstring FormatRunRecordBlock(const TRunInfo& info, std::wstring_view timeText) {
    std::wstring block;
    block.append(timeText).append(L" ").append(L"  名称：").append(info.Name).append(kLineEnd);
    block.append(L"路径：").append(info.Target).append(kLineEnd);
    if (info.Kind == RunKind::ProgramWithoutArguments)
        block.append(L"参数：无参数");
    else
        block.append(L"参数：").append(info.Arguments);
    block.append(kLineEnd);
    if (std::wstring_view type = TypeLine(info.Kind); !type.empty()) {
        block.append(type).append(kLineEnd);
        if (info.Kind == RunKind::Folder) block.append(kLineEnd);
    }
    return block.append(kLineEnd);
}

RunRecordWrite PlanRunRecordWrite(const std::optional<std::string>& existing,
                                  std::wstring_view block, const AnsiCodec& ansi) {
    // A missing or empty file is written whole as UTF-8 with a mark.
    if (!existing || existing->empty()) {
        TextEncoding encoding = TextEncoding::Utf8Bom;
        return {true, EncodeText(block, encoding, ansi)};
    }
    DecodedText old = DecodeText(*existing, ansi);
    switch (old.encoding) {
        case TextEncoding::Utf8Bom:
            // The mark is already at the start of the file, so only the block's UTF-8 bytes are
            // appended.
            return {false, WideToUtf8(block)};
        case TextEncoding::Utf16LeBom:
            // A file cut inside its last character is written again whole, the
            // cut character as U+FFFD, so that the block keeps to whole characters.
            if (existing->size() % 2 == 1) {
                TextEncoding encoding = TextEncoding::Utf16LeBom;
                return {true,
                        EncodeText(old.text + L'\uFFFD' + std::wstring(block), encoding, ansi)};
            }
            return {false, WideToUtf16Le(block)};
        // ANSI files drop out of the switch to the code page attempt below.
        case TextEncoding::Ansi:
            break;
    }
    std::string bytes;
    // Encode returns false when the code page cannot hold the block. The old text is then kept and
    // the whole file is rewritten as UTF-8 with a mark.
    if (ansi.Encode(block, bytes)) return {false, bytes};
    TextEncoding encoding = TextEncoding::Utf8Bom;
    return {true, EncodeText(old.text + std::wstring(block), encoding, ansi)};
}

}  // namespace wq
