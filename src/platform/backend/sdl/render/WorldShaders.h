// The GLSL ES 3.00 sources of the world pass: the sky, the lit surfaces (with and without the sun's
// shadow), and the depth-only pass that draws the shadow map.
#pragma once

#include <string>

namespace engine::sdl {

class WorldShaders {
public:
    static const char* SkyVertex();
    static const char* SkyFragment();
    // `layers` is the number of surface pictures in the array; `shadows` compiles the shadow lookup in.
    static std::string LitVertex(int layers, bool shadows);
    static std::string LitFragment(bool shadows);
    static const char* DepthVertex();
    static const char* DepthFragment();
};

}  // namespace engine::sdl
