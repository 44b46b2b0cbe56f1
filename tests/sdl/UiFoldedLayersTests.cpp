// The flat rects folded into the picture under the 2D pass: the cells cover the target once, each under the
// layers that lie on its pixels, and their blended colour is the colour the layers give when drawn in turn.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/ui/FoldedLayers.h"

namespace engine::sdl::testing {
namespace {

// Checks the folding of flat layers against slow reference answers. The first test walks the
// pixels of each cell and compares its layer set with ShownAt, counting hits to catch gaps and
// overlaps. The second blends two layers one after the other, expects BlendedAt to give the same
// result in one step, then fills the collection to its limit. The target is small enough to visit
// pixel by pixel.
constexpr int kWidth = 40;
constexpr int kHeight = 30;

FlatLayer Layer(PixelRect pixels, float alpha) {
    const glm::vec4 color{0.2f, 0.4f, 0.6f, alpha};
    return {pixels, color, color, static_cast<float>(pixels.y0), static_cast<float>(pixels.y1)};
}

// Half-open on both axes: rects that meet at x = 20 share no pixel, and one with x1 <= x0 holds
// none.
bool Inside(const PixelRect& rect, int x, int y) {
    return x >= rect.x0 && x < rect.x1 && y >= rect.y0 && y < rect.y1;
}

// The layers that show at a pixel: all that cover it from the topmost opaque one up.
FoldedLayers::LayerSet ShownAt(const std::vector<FlatLayer>& layers, int x, int y) {
    FoldedLayers::LayerSet shown = 0;
    for (size_t index = 0; index < layers.size(); ++index) {
        if (!Inside(layers[index].pixels, x, y)) continue;
        // An opaque layer hides those added before it, so their bits are dropped. In the
        // three-layer case, pixel (15, 15) goes from 0b001 to 0b010 to 0b110. Testing top.a alone
        // is enough, as Layer gives both ends one colour.
        if (layers[index].top.a >= 1.0f) shown = 0;
        shown |= FoldedLayers::LayerSet{1} << index;
    }
    return shown;
}

TEST(FoldedLayersTest, CellsCoverTheTargetOnceEachUnderTheLayersOnItsPixels) {
    struct Case {
        const char* what;
        std::vector<FlatLayer> layers;
        // Expected number of cells; 0 leaves the count unchecked and tests only the coverage.
        size_t cells;
    };
    const Case cases[] = {
        {"no layer", {}, 1},
        {"one in the middle: above, left, itself, right, below", {Layer({10, 8, 30, 20}, 0.5f)}, 5},
        {"two overlapping", {Layer({5, 5, 25, 20}, 0.5f), Layer({15, 10, 35, 25}, 0.3f)}, 0},
        {"reaching past every edge", {Layer({-5, -5, 60, 12}, 0.8f)}, 2},
        {"see-through over opaque over see-through",
         {Layer({0, 0, 40, 30}, 0.4f), Layer({5, 5, 35, 25}, 1.0f), Layer({10, 10, 20, 20}, 0.5f)}, 0},
        {"side by side, touching", {Layer({0, 0, 20, 30}, 0.6f), Layer({20, 0, 40, 30}, 0.6f)}, 2},
        {"empty and inverted rects", {Layer({10, 10, 10, 20}, 0.5f), Layer({20, 20, 15, 25}, 0.5f)}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        FoldedLayers folded;
        for (const FlatLayer& layer : test.layers) ASSERT_TRUE(folded.Add(layer));
        const std::vector<FoldedLayers::Cell>& cells = folded.Cells(kWidth, kHeight);
        if (test.cells > 0) {
            EXPECT_EQ(cells.size(), test.cells);
        }
        std::vector<int> hits(kWidth * kHeight, 0);
        for (const FoldedLayers::Cell& cell : cells) {
            // An empty cell would pass through the loops below without a hit, so it is caught
            // here.
            ASSERT_FALSE(cell.pixels.Empty());
            for (int y = cell.pixels.y0; y < cell.pixels.y1; ++y) {
                for (int x = cell.pixels.x0; x < cell.pixels.x1; ++x) {
                    // Comes before the index is used: a failed assertion leaves the test, so hits
                    // is not written out of bounds.
                    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << "," << y << " is off the target";
                    ++hits[static_cast<size_t>(y * kWidth + x)];
                    ASSERT_EQ(cell.layers, ShownAt(test.layers, x, y)) << x << "," << y;
                }
            }
        }
        // 0 hits mean a gap between cells, 2 an overlap.
        for (int at = 0; at < kWidth * kHeight; ++at) {
            ASSERT_EQ(hits[static_cast<size_t>(at)], 1) << at % kWidth << "," << at / kWidth;
        }
    }
}

TEST(FoldedLayersTest, TheBlendedColourIsTheLayersDrawnInTurnOverThePicture) {
    const FlatLayer shaded{{0, 0, 40, 30}, {0.9f, 0.5f, 0.1f, 0.6f}, {0.3f, 0.1f, 0.0f, 0.6f}, 0.0f, 30.0f};
    const FlatLayer veil = Layer({0, 0, 40, 30}, 0.35f);
    FoldedLayers folded;
    folded.Add(shaded);
    folded.Add(veil);
    const glm::vec3 picture{0.1f, 0.7f, 0.9f};
    for (const float y : {0.0f, 12.5f, 30.0f}) {
        glm::vec3 drawn = picture;
        for (const FlatLayer& layer : {shaded, veil}) {
            const glm::vec4 color = layer.ColorAt(y);
            // Each layer covers its share of what is already there; the two together leave 0.4 *
            // 0.65 = 0.26 of the picture.
            drawn = glm::mix(drawn, glm::vec3(color), color.a);
        }
        // Bits 0 and 1 select shaded and veil, in the order they were added.
        const glm::vec4 blended = folded.BlendedAt(0b11, y);
        const glm::vec3 folding = glm::mix(picture, glm::vec3(blended), blended.a);
        for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(folding[channel], drawn[channel], 1e-5f) << "row " << y;
    }
    EXPECT_EQ(folded.BlendedAt(0, 5.0f).a, 0.0f) << "no layer hides nothing";

    // Past the bound nothing more is taken, and the first layer can be taken out again.
    while (folded.Add(veil)) {
    }
    // The limit counts the two layers added at the start as well.
    EXPECT_EQ(folded.Count(), FoldedLayers::kMostLayers);
    folded.DropFirst();
    EXPECT_EQ(folded.Count(), FoldedLayers::kMostLayers - 1);
}

}  // namespace
}  // namespace engine::sdl::testing
