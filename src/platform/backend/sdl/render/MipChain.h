// A picture and its smaller copies, each half the one before, as a mipmapped texture holds them. Made on
// the CPU (on the painting thread where there is one): a software rasteriser makes them with a blit of its
// own, whose shaders cost the driver far more memory and time than the few texels they write.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::sdl {

class MipChain {
public:
    struct Level {
        int width = 0;
        int height = 0;
        // Straight RGBA, four bytes a texel, rows in the first level's order.
        std::vector<uint8_t> rgba;
    };

    // Every level down to one texel, or the first `maxLevels` of them.
    static MipChain Of(Level picture, int maxLevels = kAllLevels);
    // The level below: each texel the rounded mean of the two by two it covers (of the two it covers where
    // one side is a single texel already).
    static Level Halve(const Level& level);
    // Levels a full chain of a picture this size has.
    static int LevelsFor(int width, int height);

    const std::vector<Level>& Levels() const { return levels; }

private:
    static constexpr int kAllLevels = 64;

    std::vector<Level> levels;
};

}  // namespace engine::sdl
