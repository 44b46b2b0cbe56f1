// A picture's smaller levels as the surfaces and model pictures upload them: each the one above averaged
// down two by two, rounded, to a single texel or as many levels as asked for.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/render/MipChain.h"

namespace engine::sdl::testing {
namespace {

// A picture whose texels are one grey each, alpha opaque.
MipChain::Level Greys(int width, int height, const std::vector<int>& greys) {
    MipChain::Level level{width, height, {}};
    for (const int grey : greys) {
        for (int channel = 0; channel < 3; ++channel) level.rgba.push_back(static_cast<uint8_t>(grey));
        level.rgba.push_back(255);
    }
    return level;
}

std::vector<int> GreysOf(const MipChain::Level& level) {
    std::vector<int> greys;
    for (size_t at = 0; at < level.rgba.size(); at += 4) greys.push_back(level.rgba[at]);
    return greys;
}

TEST(MipChain, EachLevelIsTheOneAboveAveragedTwoByTwo) {
    struct Case {
        const char* what;
        MipChain::Level picture;
        int width;
        int height;
        std::vector<int> greys;
    };
    const Case cases[] = {
        {"a square of four, rounded to nearest", Greys(2, 2, {0, 1, 1, 1}), 1, 1, {1}},
        {"halves round up at the middle", Greys(2, 2, {0, 0, 1, 1}), 1, 1, {1}},
        {"a wide picture keeps its rows apart", Greys(4, 2, {10, 20, 200, 200, 30, 40, 0, 100}), 2, 1, {25, 125}},
        {"a single row halves along it", Greys(4, 1, {0, 255, 100, 101}), 2, 1, {128, 101}},
        {"a single texel stays one", Greys(1, 1, {77}), 1, 1, {77}},
    };
    for (const Case& c : cases) {
        const MipChain::Level half = MipChain::Halve(c.picture);
        EXPECT_EQ(half.width, c.width) << c.what;
        EXPECT_EQ(half.height, c.height) << c.what;
        EXPECT_EQ(GreysOf(half), c.greys) << c.what;
        for (size_t at = 3; at < half.rgba.size(); at += 4) EXPECT_EQ(half.rgba[at], 255) << c.what << ": alpha stays";
    }
}

TEST(MipChain, GoesDownToOneTexelOrStopsWhereAsked) {
    const MipChain full = MipChain::Of(Greys(8, 2, std::vector<int>(16, 90)));
    ASSERT_EQ(full.Levels().size(), 4u) << "8x2, 4x1, 2x1, 1x1";
    EXPECT_EQ(full.Levels()[1].width, 4);
    EXPECT_EQ(full.Levels()[1].height, 1);
    EXPECT_EQ(GreysOf(full.Levels()[3]), std::vector<int>{90});
    EXPECT_EQ(MipChain::LevelsFor(256, 128), 9);

    const MipChain cut = MipChain::Of(Greys(8, 2, std::vector<int>(16, 90)), 2);
    EXPECT_EQ(cut.Levels().size(), 2u);
}

}  // namespace
}  // namespace engine::sdl::testing
