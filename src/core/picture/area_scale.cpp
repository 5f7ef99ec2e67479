#include "core/picture/area_scale.h"

#include <algorithm>
#include <cmath>

namespace wq {
namespace {

constexpr int kChannels = 4;

struct Share {
    int from;
    double weight;
};

// For each of `to` new places along one side, the old places it covers and
// how much of each, summing to one.
std::vector<std::vector<Share>> SharesAlong(int from, int to) {
    std::vector<std::vector<Share>> shares(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = (i + 1) * step;
        for (int j = static_cast<int>(begin); j < from && j < end; ++j) {
            double covered = std::min(end, j + 1.0) - std::max(begin, static_cast<double>(j));
            if (covered > 0) shares[static_cast<size_t>(i)].push_back({j, covered / step});
        }
    }
    return shares;
}

// One pass along the rows: `in` (width `from`, `height` rows) to width `to`.
// With `step` as the distance between neighbours of a row and `stride`
// between rows, the same pass works down the columns.
struct Layout {
    size_t step;
    size_t stride;
};

void Pass(const std::vector<double>& in, Layout inLayout, std::vector<double>& out,
          Layout outLayout, const std::vector<std::vector<Share>>& shares, int lines) {
    for (int line = 0; line < lines; ++line)
        for (size_t i = 0; i < shares.size(); ++i)
            for (const Share& share : shares[i])
                for (int c = 0; c < kChannels; ++c)
                    out[line * outLayout.stride + i * outLayout.step + c] +=
                        share.weight * in[line * inLayout.stride +
                                          static_cast<size_t>(share.from) * inLayout.step + c];
}

}  // namespace

Pixels ScaleByArea(const Pixels& source, int width, int height) {
    const size_t pixel = kChannels;
    std::vector<double> in(source.bytes.begin(), source.bytes.end());
    // Across the rows first, then down the columns.
    std::vector<double> rows(static_cast<size_t>(width) * source.height * kChannels);
    Pass(in, {pixel, pixel * source.width}, rows, {pixel, pixel * width},
         SharesAlong(source.width, width), source.height);
    std::vector<double> both(static_cast<size_t>(width) * height * kChannels);
    Pass(rows, {pixel * width, pixel}, both, {pixel * width, pixel},
         SharesAlong(source.height, height), width);
    Pixels scaled{width, height, std::vector<std::uint8_t>(both.size())};
    std::transform(both.begin(), both.end(), scaled.bytes.begin(), [](double value) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    });
    return scaled;
}

}  // namespace wq
