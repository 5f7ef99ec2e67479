// A seeded random mutation driver over shortcut data as the program gets it
// from the shell (the shortcut file's path, its target and its arguments),
// for the sanitizers to watch: shortcut_fuzz COUNT [LIST_FILE...] [--seed N].
// Seeds are the items of real list files, each as a shortcut on the desktop.
// Each input goes the ways shortcuts come in, a drop on the list, the
// browse button and the program-group import, and the driver checks what
// they promise: a name the store can hold or no item, the target and
// arguments as the shortcut has them, and an item that is stored and loaded
// again as written while the list's other items and the file's other list
// stay as they were. Prints the number of inputs tried on its last line.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "byte_mutator.h"
#include "core/add_form/item_entry.h"
#include "core/add_form/quick_import.h"
#include "core/ini/ini_document.h"
#include "core/store/path_helpers.h"
#include "core/store/store.h"
#include "core/store/store_names.h"
#include "core/text/encoding.h"
#include "core/text/unicode.h"
#include "core/views/file_drop.h"
#include "core/views/list_items.h"

namespace {

using wq::test::ByteMutator;

// What the shell reads from one shortcut file.
struct ShortcutData {
    std::wstring file;
    std::wstring target;
    std::wstring arguments;
};

// The three strings as UTF-16LE, each ended by a NUL.
std::string Pack(const ShortcutData& data) {
    std::string bytes;
    for (const std::wstring* field : {&data.file, &data.target, &data.arguments})
        bytes += wq::WideToUtf16Le(*field + L'\0');
    return bytes;
}

// As the shell would hand the strings over in this platform's wchar_t: where
// it is 32 bits, a surrogate pair is one character.
ShortcutData Unpack(const std::string& bytes) {
    const std::wstring text = wq::Utf16LeToWide(bytes);
    std::vector<std::wstring> fields(3);
    size_t field = 0;
    for (wchar_t c : text) {
        if (c == L'\0') {
            if (++field == fields.size()) break;
        } else {
            fields[field] += c;
        }
    }
    return {fields[0], fields[1], fields[2]};
}

// Code units that names and values get wrong: line breaks, the INI's own
// characters, lone surrogates, direction marks, the auxiliary prefixes.
void InsertHostileUnit(std::string& bytes, ByteMutator& random) {
    static const wchar_t* const kUnits[] = {L"\r", L"\n", L"\r\n", L"=", L"[", L"]", L";",
                                            L" ", L"\t", L"\x1", L"\x7F", L"\xD800", L"\xDC00",
                                            L"\x200F", L"\x202E", L"A-", L"I-", L"{", L".lnk",
                                            L".exe", L"\\"};
    const std::string unit = wq::WideToUtf16Le(kUnits[random.Below(std::size(kUnits))]);
    bytes.insert(random.Below(bytes.size() / 2 + 1) * 2, unit);
}

// A value as the store reads it back: blanks trimmed, on one line (a line
// break, CR LF or LF, inside it becomes a blank; a lone CR stays).
std::wstring Stored(std::wstring_view value) {
    std::wstring line(wq::TrimBlanks(value));
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == L'\n' || (line[i] == L'\r' && i + 1 < line.size() && line[i + 1] == L'\n'))
            line[i] = L' ';
    }
    return line;
}

class Checker {
  public:
    explicit Checker(const std::filesystem::path& dir)
        : list_{L"程序组", (dir / "List.ini").wstring()} {}

    std::string Check(const ShortcutData& data) {
        wq::DropProbes drop{[](const std::wstring& path) {
                                return path.empty() ? wq::PathKind::Missing : wq::PathKind::File;
                            },
                            [&](const std::wstring&) { return Target(data); },
                            [](const std::wstring&) { return std::wstring(); },
                            [](const std::wstring&) { return std::wstring(); }};
        std::string failure = CheckDrop(data, drop);
        if (failure.empty()) failure = CheckBrowse(data, {drop.kindOf, drop.readShortcut});
        if (failure.empty()) failure = CheckImport(data);
        return failure;
    }

  private:
    static std::optional<wq::ShortcutTarget> Target(const ShortcutData& data) {
        if (data.target.empty()) return std::nullopt;
        return wq::ShortcutTarget{data.target, data.arguments};
    }

    static bool IsShortcut(const std::wstring& file) {
        std::wstring_view name = wq::FileNameOf(file);
        size_t dot = name.rfind(L'.');
        return dot != std::wstring_view::npos &&
               wq::GetFileKind(name.substr(dot)) == wq::FileKind::Shortcut;
    }

    std::string CheckDrop(const ShortcutData& data, const wq::DropProbes& probes) {
        wq::DroppedPath dropped = wq::PlanDroppedPath(data.file, list_, probes);
        if (dropped.step != wq::DropStep::Add) return {};
        const wq::TIniInfo& item = dropped.item;
        if (wq::CheckItemName(item.Name)) return "a drop gives a name the store cannot hold";
        if (IsShortcut(data.file) &&
            (item.Target != data.target || item.Arguments != data.arguments))
            return "a dropped shortcut's item is not its target and arguments";
        ResetList();
        wq::WriteItem(item);
        return CheckStored({item.Name, item.Target, item.Arguments, L""});
    }

    static std::string CheckBrowse(const ShortcutData& data, const wq::EntryProbes& probes) {
        wq::PickedProgram picked = wq::ProgramFields(data.file, probes);
        if (!IsShortcut(data.file) || picked.badShortcut) return {};
        if (picked.address != data.target || picked.arguments != data.arguments)
            return "a picked shortcut's fields are not its target and arguments";
        return {};
    }

    std::string CheckImport(const ShortcutData& data) {
        std::optional<wq::ItemRow> item = wq::ProgramShortcutItem(data.file, Target(data));
        if (!item) return {};
        if (item->Target != data.target || item->Arguments != data.arguments)
            return "an imported shortcut's item is not its target and arguments";
        wq::ImportBatch batch;
        batch.Add(*item);
        if (batch.Items().empty()) return batch.Refused().size() == 1 ? "" : "an item went nowhere";
        ResetList();
        wq::WriteItems(list_, batch.Items());
        return CheckStored(batch.Items()[0]);
    }

    // The list holds a neighbour item and the file a second list, so that a
    // write spilling over shows.
    void ResetList() {
        std::ofstream(std::filesystem::path(list_.FileName), std::ios::binary)
            << "\xFF\xFE" << wq::WideToUtf16Le(kNeighbours);
    }

    std::string CheckStored(const wq::ItemRow& written) {
        wq::TMyIni file(list_.FileName);
        std::vector<wq::ItemRow> rows = wq::LoadListItems(file, list_.Name);
        const std::wstring name = Stored(written.Name);
        const bool replaces = wq::EqualsNoCase(name, L"记事本");
        if (rows.size() != (replaces ? 1u : 2u)) return "the list does not hold its items";
        const wq::ItemRow& stored = rows.back();
        if (!replaces && (rows[0].Name != L"记事本" || rows[0].Target != L"C:\\Windows\\notepad.exe" ||
                          rows[0].Arguments != L"/a"))
            return "the neighbour item changed";
        if (stored.Name != name || stored.Target != Stored(written.Target) ||
            stored.Arguments != Stored(written.Arguments))
            return "the item does not load as written";
        std::vector<wq::ItemRow> other = wq::LoadListItems(file, L"其他");
        if (other.size() != 1 || other[0].Name != L"画图" || other[0].Target != L"mspaint.exe")
            return "the file's other list changed";
        return {};
    }

    static constexpr const wchar_t* kNeighbours =
        L"[程序组]\r\n记事本=C:\\Windows\\notepad.exe\r\nA-记事本=/a\r\n[其他]\r\n画图=mspaint.exe\r\n";
    wq::TPList list_;
};

// Each item of a list file as a shortcut of that name on the desktop.
void AddSeeds(const std::string& bytes, std::vector<std::string>& seeds) {
    wq::IniDocument doc(wq::DecodeText(bytes, wq::Latin1Codec()).text);
    for (const std::wstring& section : doc.Sections()) {
        for (const std::wstring& key : doc.Keys(section)) {
            if (wq::IsAuxiliaryKey(key)) continue;
            ShortcutData data{L"C:\\Users\\Public\\Desktop\\" + key + L".lnk",
                              std::wstring(doc.Find(section, key).value_or(L"")),
                              std::wstring(doc.Find(section, wq::ArgumentsKey(key)).value_or(L""))};
            seeds.push_back(Pack(data));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: shortcut_fuzz COUNT [LIST_FILE...] [--seed N]\n");
        return 2;
    }
    const unsigned long long count = std::stoull(argv[1]);
    uint32_t seed = 1;
    std::vector<std::string> seeds = {
        Pack({L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Wq\\编辑器.lnk",
              L"C:\\Program Files\\Wq Apps\\editor.exe", L"--new \"C:\\a b.txt\""}),
        Pack({L"D:\\桌面\\ 空格 .LNK", L"D:\\tools\\x.EXE", L""}),
    };
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::stoul(argv[++i]));
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        AddSeeds(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                 seeds);
    }
    // The process in the name: other checkouts may fuzz at the same time.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wq_shortcut_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    Checker checker(dir);
    ByteMutator mutator(seed, ".lnk");
    unsigned long long tried = 0;
    std::string failure;
    for (; tried < count && failure.empty(); ++tried) {
        std::string input = seeds[tried % seeds.size()];
        if (mutator.Below(2)) InsertHostileUnit(input, mutator);
        input = mutator.Mutate(input);
        failure = checker.Check(Unpack(input));
        if (!failure.empty()) std::ofstream("shortcut_fuzz_failure.bin", std::ios::binary) << input;
    }
    std::filesystem::remove_all(dir);
    if (!failure.empty()) {
        std::fprintf(stderr, "input %llu: %s; saved as shortcut_fuzz_failure.bin\n", tried - 1,
                     failure.c_str());
        return 1;
    }
    std::printf("seeds: %zu shortcuts\n", seeds.size());
    std::printf("inputs tried: %llu\n", tried);
    return 0;
}
