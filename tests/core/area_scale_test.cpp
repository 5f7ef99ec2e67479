#include "core/picture/area_scale.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

// A picture of grey pixels (all four channels the same), row by row.
Pixels Grey(int width, std::vector<std::uint8_t> levels) {
    Pixels pixels{width, static_cast<int>(levels.size()) / width, {}};
    for (std::uint8_t level : levels) pixels.bytes.insert(pixels.bytes.end(), 4, level);
    return pixels;
}

std::vector<std::uint8_t> Levels(const Pixels& pixels) {
    std::vector<std::uint8_t> levels;
    for (size_t i = 0; i < pixels.bytes.size(); i += 4) {
        EXPECT_TRUE(std::equal(pixels.bytes.begin() + i + 1, pixels.bytes.begin() + i + 4,
                               pixels.bytes.begin() + i))
            << "channels differ at pixel " << i / 4;
        levels.push_back(pixels.bytes[i]);
    }
    return levels;
}

TEST(AreaScaleTest, EachNewPixelAveragesTheOldOnesItCovers) {
    struct Case {
        const char* name;
        Pixels source;
        int width, height;
        std::vector<std::uint8_t> levels;
    } cases[] = {
        {"same size", Grey(2, {10, 20, 30, 40}), 2, 2, {10, 20, 30, 40}},
        {"double", Grey(2, {0, 200}), 4, 1, {0, 0, 200, 200}},
        {"by half again: the middle takes equal shares of both",
         Grey(2, {0, 240}),
         3,
         1,
         {0, 120, 240}},
        {"half", Grey(4, {0, 100, 200, 255}), 2, 1, {50, 228}},
        {"down the columns too", Grey(1, {0, 90}), 1, 3, {0, 45, 90}},
        {"both ways", Grey(2, {0, 40, 80, 120}), 1, 1, {60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels scaled = ScaleByArea(c.source, c.width, c.height);
        EXPECT_EQ(scaled.width, c.width);
        EXPECT_EQ(scaled.height, c.height);
        EXPECT_EQ(Levels(scaled), c.levels);
    }
}

// The about box grows by half at 144 DPI: a flat area stays flat, and
// nothing is lost or added at the right and bottom edges.
TEST(AreaScaleTest, AFlatPictureStaysFlatAtAnOddScale) {
    Pixels flat = Grey(293, std::vector<std::uint8_t>(293 * 3, 77));
    Pixels scaled = ScaleByArea(flat, 440, 5);
    EXPECT_EQ(Levels(scaled), std::vector<std::uint8_t>(440 * 5, 77));
}

}  // namespace
}  // namespace wq
