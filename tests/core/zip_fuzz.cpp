// A seeded random mutation driver over the ZIP reader, for the sanitizers to
// watch: zip_fuzz COUNT [SEED_ARCHIVE...] [--seed N]. Starts from archives of
// its own and the given ones, mutates them, and checks that whatever the
// reader accepts writes and reads back the same. Prints the number of inputs
// tried on its last line.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/backup/store_backup.h"
#include "core/text/encoding.h"
#include "core/zip/entry_path.h"
#include "core/zip/zip_archive.h"
#include "byte_mutator.h"

namespace {

using wq::test::ByteMutator;
using wq::zip::Entry;

std::wstring Latin1(std::string_view bytes) {
    return wq::Latin1Codec().Decode(bytes);
}

std::vector<std::string> OwnSeeds() {
    std::vector<Entry> small{{L"Lists.ini", "[BarList]\r\nA=A_List.ini\r\n", {}},
                             {L"工作_List.ini", std::string(300, 'x') + "y", {}},
                             {L"Run_Record/", "", {}},
                             {L"e", "", {}}};
    return {wq::zip::Write(small), wq::zip::Write({small[1]}), wq::zip::Write({})};
}

// What the reader accepts must survive a write and a read unchanged.
bool Check(const std::string& input) {
    wq::zip::Limits limits;
    limits.totalSize = 16u << 20;
    wq::zip::ReadResult read = wq::zip::Read(input, Latin1, limits);
    if (!read.Ok()) return true;
    for (const Entry& entry : read.entries) wq::zip::SafeEntryPath(entry.name);
    wq::PlanRestore(input, Latin1);
    wq::zip::ReadResult again = wq::zip::Read(wq::zip::Write(read.entries), Latin1, limits);
    if (!again.Ok() || again.entries.size() != read.entries.size()) return false;
    for (size_t i = 0; i < read.entries.size(); ++i)
        if (again.entries[i].name != read.entries[i].name ||
            again.entries[i].data != read.entries[i].data)
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zip_fuzz COUNT [SEED_ARCHIVE...] [--seed N]\n");
        return 2;
    }
    const unsigned long long count = std::stoull(argv[1]);
    uint32_t seed = 1;
    std::vector<std::string> seeds = OwnSeeds();
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::stoul(argv[++i]));
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ByteMutator mutator(seed, "PK");
    unsigned long long tried = 0, accepted = 0;
    for (; tried < count; ++tried) {
        const std::string& base = seeds[tried % seeds.size()];
        std::string input = mutator.Mutate(base);
        if (!Check(input)) {
            std::ofstream("zip_fuzz_failure.zip", std::ios::binary) << input;
            std::fprintf(
                stderr, "input %llu read back differently; saved as zip_fuzz_failure.zip\n", tried);
            return 1;
        }
        accepted += wq::zip::Read(input, Latin1).Ok();
    }
    std::printf("seeds: %zu, accepted after mutation: %llu\n", seeds.size(), accepted);
    std::printf("inputs tried: %llu\n", tried);
    return 0;
}
