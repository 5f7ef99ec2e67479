// Scaling a picture by area: each new pixel is the average of the old ones
// it covers, weighted by how much of each it covers. Smooth both ways, and
// right for premultiplied alpha, where colour and coverage average alike.
#pragma once

#include <cstdint>
#include <vector>

namespace wq {

// Four 8-bit channels a pixel, rows top down, no padding.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// `source` at `width` by `height` (both at least 1).
Pixels ScaleByArea(const Pixels& source, int width, int height);

}  // namespace wq
