// A seeded random mutation driver over the news file's reading, for the
// sanitizers to watch: news_fuzz COUNT [SEED_FILE...] [--seed N]. Mutates
// whole documents (as markup of tags and text) and, half of the time, the
// bitmap inside them, and checks that an accepted entry holds a bitmap.
// Prints the number of inputs tried on its last line.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "byte_mutator.h"
#include "core/news/news_entry.h"
#include "core/picture/bmp_file.h"
#include "core/text/unicode.h"
#include "news_markup.h"

namespace {

using wq::test::ByteMutator;

// A seed document whose element names differ from those in the unit tests, since reading goes by
// position. It holds seven child nodes, spaces around the version, and an empty second item that
// must be ignored.
std::string Document(const std::string& bmp, const char* link, const char* version) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<news><item><pic>" + wq::EncodeBase64(bmp) +
           "</pic><title>标题</title><text>消息</text><plink>https://wq.example/p</plink><tlink>" +
           link + "</tlink><ver> " + version + " </ver><sha>" + std::string(64, 'c') +
           "</sha></item><item/></news>";
}

// Offset 30 is the first field after the bit count in MakeBmp's layout, which the comment below
// calls bit fields, so one seed takes a different path through the bitmap check.
std::vector<std::string> OwnBitmaps() {
    std::string withMasks = wq::test::MakeBmp(2, 2);
    withMasks[30] = 3;  // bit fields
    return {wq::test::MakeBmp(9, 7), wq::test::MakeBmp(1, 1), withMasks};
}

// Puts a mutated bitmap where the document's picture was.
std::string WithPicture(std::string document, const std::string& bmp) {
    // Seed files read from disk may lack the picture tags, and then the document is returned
    // unchanged. The value 5 skips the length of "<pic>".
    size_t from = document.find("<pic>"), to = document.find("</pic>");
    if (from == std::string::npos || to == std::string::npos || to < from) return document;
    return document.replace(from + 5, to - from - 5, wq::EncodeBase64(bmp));
}

enum class Outcome { Refused, Accepted, Wrong };

// Only an accepted entry is checked further: its picture must pass IsBmpFile. LinksModule is
// called only to run it on the accepted link; its result is not used.
Outcome Check(const std::string& input) {
    wq::NewsBuilder builder;
    wq::test::FeedMarkup(wq::Utf8ToWide(input), builder);
    wq::NewsEntry entry;
    if (builder.Finish(entry) != wq::NewsFault::None) return Outcome::Refused;
    entry.LinksModule();
    return wq::IsBmpFile(entry.picture) ? Outcome::Accepted : Outcome::Wrong;
}

}  // namespace

// Exits with 2 on bad usage, with 1 on the first wrong acceptance, and with 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: news_fuzz COUNT [SEED_FILE...] [--seed N]\n");
        return 2;
    }
    // std::stoull throws when COUNT is not a number.
    const unsigned long long count = std::stoull(argv[1]);
    uint32_t seed = 1;
    std::vector<std::string> bitmaps = OwnBitmaps();
    std::vector<std::string> documents{
        Document(bitmaps[0], "https://wq.example/n", "10038"),
        Document(bitmaps[1], "https://wq.example/FW/a.dll", "10037")};
    // "--seed" consumes the argument after it; every other argument is read whole, in binary, as
    // one more seed document.
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::stoul(argv[++i]));
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        documents.emplace_back(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
    }
    // The two mutators get different seeds, so the markup and bitmap sequences differ while a run
    // stays repeatable for a given --seed.
    ByteMutator markup(seed, "<"), pictures(seed + 1, "BM");
    unsigned long long tried = 0, accepted = 0;
    for (; tried < count; ++tried) {
        // Seeds are taken in turn. Odd tries keep a seed's markup and put a mutated bitmap in its
        // picture, choosing bitmaps by tried/2; even tries mutate the whole document.
        std::string input = documents[tried % documents.size()];
        if (tried % 2)
            input = WithPicture(input, pictures.Mutate(bitmaps[tried / 2 % bitmaps.size()]));
        else
            input = markup.Mutate(input);
        Outcome outcome = Check(input);
        if (outcome == Outcome::Wrong) {
            // The failing input is saved before exiting so the run can be replayed.
            std::ofstream("news_fuzz_failure.xml", std::ios::binary) << input;
            std::fprintf(stderr,
                         "input %llu accepted a picture that is no bitmap; saved as "
                         "news_fuzz_failure.xml\n",
                         tried);
            return 1;
        }
        // The boolean adds 1 for each accepted input.
        accepted += outcome == Outcome::Accepted;
    }
    std::printf("seeds: %zu documents, %zu bitmaps; accepted after mutation: %llu\n",
                documents.size(), bitmaps.size(), accepted);
    // The count goes on its own last line, after the summary.
    std::printf("inputs tried: %llu\n", tried);
    return 0;
}
