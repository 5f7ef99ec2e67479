// Seeded random mutations of byte strings for the fuzz drivers: bit flips,
// random bytes, cuts, moved chunks, and header fields set to the values
// readers get wrong near a format's signature.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace wq::test {

class ByteMutator {
  public:
    // `signature` marks where a format's header fields are.
    ByteMutator(uint32_t seed, std::string signature)
        : random_(seed), signature_(std::move(signature)) {}

    std::string Mutate(std::string input) {
        const int steps = 1 + Below(4);
        for (int i = 0; i < steps; ++i) Step(input);
        return input;
    }

    size_t Below(size_t n) {
        return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random_) : 0;
    }

  private:
    // A field set to a value that readers get wrong.
    void Interesting(std::string& s) {
        static const uint64_t kValues[] = {
            0,      1,       0x7F,       0x80,       0xFF,
            0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFFFFFFFFull,
            46,     22,      30};
        const int width = 1 << Below(4);
        if (s.size() < static_cast<size_t>(width)) return;
        // Near a signature half of the time, where the fields are.
        size_t at = Below(s.size() - width + 1);
        size_t sig = s.find(signature_, Below(s.size()));
        if (sig != std::string::npos && Below(2) && sig + 4 + 40 < s.size())
            at = sig + 4 + Below(40);
        uint64_t value = kValues[Below(std::size(kValues))];
        for (int i = 0; i < width && at + i < s.size(); ++i)
            s[at + i] = static_cast<char>(value >> (8 * i));
    }

    void Step(std::string& s) {
        switch (Below(7)) {
            case 0:
                if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1 << Below(8));
                break;
            case 1:
                if (!s.empty()) s[Below(s.size())] = static_cast<char>(Below(256));
                break;
            case 2:
                s.resize(Below(s.size() + 1));
                break;
            case 3: {
                size_t at = Below(s.size() + 1);
                s.erase(at, Below(64));
                break;
            }
            case 4: {
                size_t from = Below(s.size() + 1);
                std::string chunk = s.substr(from, Below(128));
                s.insert(Below(s.size() + 1), chunk);
                break;
            }
            default:
                Interesting(s);
                break;
        }
    }

    std::mt19937 random_;
    std::string signature_;
};

}  // namespace wq::test
