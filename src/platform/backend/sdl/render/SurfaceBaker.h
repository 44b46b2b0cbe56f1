// Paints the world's surfaces (brick, concrete, corrugated metal, wood, ground, sandbags, leaves) and the
// effect sprites into tiling pictures on the CPU, once, so a pixel of the world costs one texture read.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/render/RenderTypes.h"

namespace engine::sdl {

// Square RGBA8 picture, rows top to bottom. Colour is a shade the object's own colour is multiplied by
// (SurfaceBaker::kShadeGain brings it back up); alpha is coverage (1 for solid surfaces).
struct SurfaceImage {
    int size = 0;
    std::vector<uint8_t> rgba;
};

class SurfaceBaker {
public:
    // Pictures are stored darker than the shade they stand for, so details may also lighten the colour.
    static constexpr float kShadeGain = 1.25f;
    static constexpr int kDefaultSize = 256;

    // The picture of one pattern; every pattern tiles seamlessly across its edges.
    static SurfaceImage Bake(SurfacePattern pattern, int size = kDefaultSize);
    // How many metres of the surface one copy of the picture covers; 0 for sprites, which are stretched
    // once over their mesh.
    static float TileMetres(SurfacePattern pattern);
    // The sky's cloud cover: white, alpha is the cloud.
    static SurfaceImage BakeClouds(int size = kDefaultSize);
};

}  // namespace engine::sdl
