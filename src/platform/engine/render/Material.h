// How one part of a model's surface looks: its colour, the pattern computed on it, and whether it glows.
#pragma once

#include "platform/engine/Math.h"

namespace engine {

// The look of a surface: a tiling material (brick, concrete, corrugated metal, wood, ground, sandbags,
// leaves) or, for effects, a sprite stretched once over the mesh (puff, flash, bullet hole).
enum class SurfacePattern { None, Checker, Noise, Stripes, Bricks, Concrete, CorrugatedMetal, Wood, Ground, Sandbag, Leaves, Puff, Flash, Hole };

struct Material {
    Color color = Color::White();
    SurfacePattern pattern = SurfacePattern::None;
    // 0 is lit by the scene, 1 shows the colour as is (lamps, muzzle flashes, sights).
    float emission = 0;
    // Whether the renderer's colour tints this part (a soldier's uniform does, his boots and face do not).
    bool tinted = false;
};

}  // namespace engine
