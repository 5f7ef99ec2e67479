// A seeded random mutation driver over the shortcut text of [HOTKEY], for
// the sanitizers to watch: hotkey_fuzz COUNT [SEED_FILE...] [--seed N].
// Mutates shortcut texts (and values of the system's hotkey field) and checks
// what the readers promise: what parses is written as text that parses to the
// same shortcut, in any letter case; and the field gives back what it was
// given, after its own rule for a key alone or with Shift alone. Prints the
// number of inputs tried on its last line.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "byte_mutator.h"
#include "core/hotkey/hotkey_field.h"
#include "core/hotkey/hotkey_text.h"
#include "core/text/unicode.h"

namespace {

using wq::HotKeyCombination;
using wq::test::ByteMutator;

// The reason the text breaks a promise; empty when it keeps them all.
std::string CheckText(const std::wstring& text) {
    std::optional<HotKeyCombination> parsed = wq::ParseHotKeyText(text);
    if (parsed != wq::ParseHotKeyText(wq::FoldCaseCopy(text)))
        return "the text parses otherwise in another letter case";
    if (!parsed) return {};
    const std::wstring written = wq::HotKeyText(*parsed);
    if (written.empty()) return "a parsed shortcut has no text";
    if (wq::ParseHotKeyText(written) != parsed) return "the written text parses otherwise";
    return {};
}

std::string CheckField(uint16_t value) {
    HotKeyCombination held = wq::CombinationOfField(value);
    if (wq::CombinationOfField(wq::FieldValueOf(held)) != held)
        return "the field does not give back what it holds";
    if (!wq::HotKeyText(held).empty() && wq::ParseHotKeyText(wq::HotKeyText(held)) != held)
        return "the field's shortcut does not read back from its text";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hotkey_fuzz COUNT [SEED_FILE...] [--seed N]\n");
        return 2;
    }
    const unsigned long long count = std::stoull(argv[1]);
    uint32_t seed = 1;
    // Every name, with the modifiers in the written order and in others.
    std::vector<std::string> texts;
    const char* const kPrefixes[] = {"", "Ctrl+Alt+", "Shift+", "alt+SHIFT+ctrl+", " Ctrl+Ctrl+"};
    for (const wq::HotKeyName& name : wq::HotKeyNames()) {
        for (const char* prefix : kPrefixes) texts.push_back(prefix + wq::WideToUtf8(name.Text));
    }
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<uint32_t>(std::stoul(argv[++i]));
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ByteMutator mutator(seed, "+");
    unsigned long long tried = 0;
    for (; tried < count; ++tried) {
        const std::string input = mutator.Mutate(texts[tried % texts.size()]);
        const auto fieldValue = static_cast<uint16_t>(mutator.Below(0x10000));
        std::string failure = CheckText(wq::Utf8ToWide(input));
        if (failure.empty()) failure = CheckField(fieldValue);
        if (!failure.empty()) {
            std::ofstream("hotkey_fuzz_failure.txt", std::ios::binary) << input;
            std::fprintf(stderr,
                         "input %llu (field value 0x%04X): %s; saved as hotkey_fuzz_failure.txt\n",
                         tried, fieldValue, failure.c_str());
            return 1;
        }
    }
    std::printf("seeds: %zu texts\n", texts.size());
    std::printf("inputs tried: %llu\n", tried);
    return 0;
}
