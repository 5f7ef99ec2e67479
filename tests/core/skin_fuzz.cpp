// A seeded random mutation driver over the skin reader, for the sanitizers
// to watch: skin_fuzz COUNT [SEED_FILE...] [--seed N]. Mutates whole skin
// files and, half of the time, the description inside them (packed again
// with the pictures the shipped skins name, so that the mutations reach the
// line reader past zlib), and checks that what is accepted reads the same a
// second time. Prints the number of inputs
// tried on its last line.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "byte_mutator.h"
#include "core/skin/skin_file.h"
#include "news_markup.h"

namespace {

using wq::test::ByteMutator;
namespace skin = wq::skin;

// What the reader accepts must describe itself and read back unchanged.
bool Consistent(const std::string& input) {
    std::optional<skin::Look> look = skin::ParseSkin(input);
    if (!look) return true;
    std::optional<skin::Look> again = skin::ParseSkin(skin::WriteLook(*look));
    return again && *again == *look;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: skin_fuzz COUNT [SEED_FILE...] [--seed N]\n");
        return 2;
    }
    const unsigned long long count = std::stoull(argv[1]);
    uint32_t seed = 1;
    std::vector<std::string> descriptions{
        skin::DescribeLook(skin::BuiltInLook()),
        "# comment\ncaption = #102030\r\nlist = #FFFFFF\nfont = Tahoma\nfont_size = 9\n"
        "caption_height = 32\ncaption_picture = caption.bmp\nband_picture = band.bmp\n"};
    const skin::SkinEntry pictures[] = {{"caption.bmp", wq::test::MakeBmp(4, 64)},
                                        {"band.bmp", wq::test::MakeBmp(3, 2)}};
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::stoul(argv[++i]));
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        descriptions.emplace_back(std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>());
    }
    ByteMutator files(seed, std::string(skin::kSkinMagic)), lines(seed + 1, "= #");
    unsigned long long tried = 0, accepted = 0;
    for (; tried < count; ++tried) {
        const std::string& description = descriptions[tried % descriptions.size()];
        std::string input = tried % 2 ? skin::WriteSkin(lines.Mutate(description), pictures)
                                      : files.Mutate(skin::WriteSkin(description, pictures));
        if (!Consistent(input)) {
            std::ofstream("skin_fuzz_failure.skn", std::ios::binary) << input;
            std::fprintf(stderr,
                         "input %llu was accepted but does not read back the same; saved as "
                         "skin_fuzz_failure.skn\n",
                         tried);
            return 1;
        }
        accepted += skin::ParseSkin(input).has_value();
    }
    std::printf("seeds: %zu descriptions; accepted after mutation: %llu\n", descriptions.size(),
                accepted);
    std::printf("inputs tried: %llu\n", tried);
    return 0;
}
