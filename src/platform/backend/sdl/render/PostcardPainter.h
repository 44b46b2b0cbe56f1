// The picture the loading window shows of where the player is going: painted once on the CPU from the
// world's own surface pictures, so it looks like the place it stands for.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::sdl {

struct Postcard {
    int width = 0;
    int height = 0;
    // RGBA8, rows from the top of the picture down.
    std::vector<uint8_t> rgba;
    bool empty() const { return rgba.empty(); }
};

class PostcardPainter {
public:
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 288;
    // The compound seen from its gate at midday: hills and trees behind its wall, a watchtower, the
    // barracks' brick front and tin roof, the yard in front.
    static Postcard PaintCompound();
};

}  // namespace engine::sdl
