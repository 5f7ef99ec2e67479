// A seeded random mutation driver over the run-record day files, for the
// sanitizers to watch: runrecord_fuzz COUNT [SEED_FILE...] [--seed N].
// Mutates day files in each of their encodings and checks what the record
// promises: the text pane shows no NUL, and a block added to a day shows after
// exactly what the day showed before, with the file in its own encoding or,
// when an ANSI day is rewritten whole, in UTF-8. Prints the number of inputs tried on its
// last line.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "byte_mutator.h"
#include "core/add_form/run_record_view.h"
#include "core/launch/run_record.h"
#include "core/text/encoding.h"
#include "core/text/unicode.h"

namespace {

using wq::test::ByteMutator;

const wq::Latin1Codec kLatin1;

wq::TRunInfo Run(ByteMutator& random) {
    static const wchar_t* const kNames[] = {L"记事本", L"Notepad",       L"",
                                            L"a\r\nb", L"\u00e9t\u00e9", L"\U0001F600"};
    static const wchar_t* const kTargets[] = {L"C:\\Windows\\notepad.exe", L"https://wq.example/",
                                              L"D:\\文件夹", L""};
    auto pick = [&](const auto& options) { return options[random.Below(std::size(options))]; };
    return {pick(kTargets), pick(kNames), pick(kNames), static_cast<wq::RunKind>(random.Below(6))};
}

std::wstring TimeText(ByteMutator& random) {
    static const wchar_t* const kTimes[] = {L"15:04:05", L"下午 3:04:05", L"3:04:05 PM"};
    return kTimes[random.Below(std::size(kTimes))];
}

// The reason the day breaks a promise; empty when it keeps them all.
std::string Check(const std::string& day, const std::wstring& block) {
    const std::wstring shown = wq::DayText(day, kLatin1);
    if (shown.find(L'\0') != std::wstring::npos) return "the pane shows a NUL";
    wq::RunRecordWrite write = wq::PlanRunRecordWrite(day, block, kLatin1);
    const std::string after = write.replaceWhole ? write.bytes : day + write.bytes;
    // A day keeps its encoding; one rewritten whole is UTF-8 unless it was UTF-16.
    const wq::TextEncoding encoding = wq::DecodeText(after, kLatin1).encoding;
    const wq::TextEncoding own = wq::DecodeText(day, kLatin1).encoding;
    if (encoding != own && !(write.replaceWhole && encoding == wq::TextEncoding::Utf8Bom &&
                             own != wq::TextEncoding::Utf16LeBom))
        return "the day changed its encoding";
    // An empty day is new: it shows only the block.
    const std::wstring before = day.empty() ? L"" : shown;
    if (wq::DayText(after, kLatin1) != before + block)
        return "the day does not show what it showed and the block after it";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: runrecord_fuzz COUNT [SEED_FILE...] [--seed N]\n");
        return 2;
    }
    const unsigned long long count = std::stoull(argv[1]);
    uint32_t seed = 1;
    ByteMutator choices(seed, "");
    // Days as the record writes them, and as older versions left them.
    std::wstring written;
    for (int i = 0; i < 4; ++i)
        written += wq::FormatRunRecordBlock(Run(choices), TimeText(choices));
    std::vector<std::string> days;
    for (auto encoding : {wq::TextEncoding::Utf8Bom, wq::TextEncoding::Utf16LeBom})
        days.push_back(wq::EncodeText(written, encoding, kLatin1));
    days.push_back("15:04:05   \xC3\xA9t\xC3\xA9\r\nC:\\x.exe\r\n\r\n");
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::stoul(argv[++i]));
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        days.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ByteMutator mutator(seed, "\r\n"), runs(seed + 1, "");
    unsigned long long tried = 0;
    for (; tried < count; ++tried) {
        const std::string day = mutator.Mutate(days[tried % days.size()]);
        const std::wstring block = wq::FormatRunRecordBlock(Run(runs), TimeText(runs));
        if (std::string failure = Check(day, block); !failure.empty()) {
            std::ofstream("runrecord_fuzz_failure.txt", std::ios::binary) << day;
            std::fprintf(stderr, "input %llu: %s; saved as runrecord_fuzz_failure.txt\n", tried,
                         failure.c_str());
            return 1;
        }
    }
    std::printf("seeds: %zu days\n", days.size());
    std::printf("inputs tried: %llu\n", tried);
    return 0;
}
