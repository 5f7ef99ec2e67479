// A seeded random mutation driver over the favorites' .url files, for the
// sanitizers to watch: url_fuzz COUNT [SEED_FILE...] [--seed N]. Mutates
// .url files in each encoding, reads their address as the favorites import
// does, from a file on disk, and checks what the import promises: the address
// is the URL of [InternetShortcut] of the file's text, one trimmed value of at
// most the INI's length, and the item it gives is stored and loaded again with
// that address. Prints the number of inputs tried on its last line.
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
#include "core/add_form/quick_import.h"
#include "core/ini/ini_document.h"
#include "core/store/store.h"
#include "core/text/encoding.h"
#include "core/text/unicode.h"
#include "core/views/list_items.h"

namespace {

using wq::test::ByteMutator;

class Checker {
  public:
    explicit Checker(const std::filesystem::path& dir)
        : urlFile_((dir / "Site.url").wstring()), list_{L"收藏夹", (dir / "List.ini").wstring()} {}

    // The reason the file breaks a promise; empty when it keeps them all.
    std::string Check(const std::string& bytes) {
        std::ofstream(std::filesystem::path(urlFile_), std::ios::binary) << bytes;
        const std::wstring address = wq::FavoriteAddress(urlFile_);
        wq::IniDocument doc(wq::DecodeText(bytes, wq::Latin1Codec()).text);
        const std::wstring inText(doc.Find(L"InternetShortcut", L"URL").value_or(L""));
        if (address != inText.substr(0, wq::TMyIni::kMaxValueLength))
            return "the address is not the URL of the file's text";
        if (address != wq::TrimBlanks(address) || address.find(L'\n') != std::wstring::npos)
            return "the address is no trimmed value of one line";
        std::optional<wq::ItemRow> item = wq::FavoriteItem(L"Site.url", address);
        if (!item) return address.empty() ? "" : "an address gives no item";
        wq::ImportBatch batch;
        batch.Add(*item);
        std::filesystem::remove(std::filesystem::path(list_.FileName));
        wq::WriteItems(list_, batch.Items());
        wq::TMyIni listFile(list_.FileName);
        std::vector<wq::ItemRow> loaded = wq::LoadListItems(listFile, list_.Name);
        // A lone "\r" of the file ends no line, so the value keeps it.
        if (loaded.size() != 1 || loaded[0].Target != address)
            return "the item does not load with its address";
        return {};
    }

  private:
    std::wstring urlFile_;
    wq::TPList list_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: url_fuzz COUNT [SEED_FILE...] [--seed N]\n");
        return 2;
    }
    const unsigned long long count = std::stoull(argv[1]);
    uint32_t seed = 1;
    const std::wstring texts[] = {
        L"[InternetShortcut]\r\nURL=https://wq.example/a?b=c&d=%E5\r\n",
        L"[DEFAULT]\r\nBASEURL=https://wq.example/\r\n[InternetShortcut]\r\nURL=https://wq.example/"
        L"\u5e38\u7528\r\nIDList=\r\nHotKey=0\r\nIconFile=C:\\x.ico\r\nIconIndex=1\r\n"
        L"[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,2\r\n",
        L"[internetshortcut]\nurl = file:///C:/x y.txt \n"};
    std::vector<std::string> files;
    for (const std::wstring& text : texts) {
        for (auto encoding :
             {wq::TextEncoding::Ansi, wq::TextEncoding::Utf8Bom, wq::TextEncoding::Utf16LeBom})
            files.push_back(wq::EncodeText(text, encoding, wq::Latin1Codec()));
    }
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::stoul(argv[++i]));
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The process in the name: other checkouts may fuzz at the same time.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wq_url_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    Checker checker(dir);
    ByteMutator mutator(seed, "URL=");
    unsigned long long tried = 0;
    std::string failure;
    for (; tried < count && failure.empty(); ++tried) {
        const std::string input = mutator.Mutate(files[tried % files.size()]);
        failure = checker.Check(input);
        if (!failure.empty()) std::ofstream("url_fuzz_failure.url", std::ios::binary) << input;
    }
    std::filesystem::remove_all(dir);
    if (!failure.empty()) {
        std::fprintf(stderr, "input %llu: %s; saved as url_fuzz_failure.url\n", tried - 1,
                     failure.c_str());
        return 1;
    }
    std::printf("seeds: %zu files\n", files.size());
    std::printf("inputs tried: %llu\n", tried);
    return 0;
}
