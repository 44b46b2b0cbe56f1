// The GLSL ES 3.00 sources of the world pass: the sky, the lit surfaces (lit at their corners, or per
// pixel with or without the sun's shadow), and the depth-only pass that draws the shadow map.
#pragma once

#include <string>

namespace engine::sdl {

// How a lit surface works out its light. Per vertex: sun and sky at the corners of each face, one picture
// read and the fog per pixel, no highlight, corner shade or flash (the low quality). Per pixel: everything,
// optionally with the sun's shadow from both its layers, or from the still casters' layer alone.
enum class LitShading { PerVertex, PerPixel, PerPixelShadowed, PerPixelStillShadowed };

class WorldShaders {
public:
    static const char* SkyVertex();
    static const char* SkyFragment();
    // The plain sky of the low quality: a dome of kDomeBands rings of kDomeSegments quads each, drawn with
    // DomeVertices() vertices and no buffers.
    static constexpr int kDomeSegments = 24;
    static constexpr int kDomeBands = 12;
    static constexpr int DomeVertices() { return kDomeSegments * kDomeBands * 6; }
    // The dome's lowest band, from 10 degrees below the horizon down, is the plain ground colour all over:
    // the picture is cleared to that colour and the band is left out, so no pixel under the ground (half
    // the screen in the level) pays for a sky it never shows. The sky is drawn from this vertex on.
    static constexpr int DomeFirstSkyVertex() { return kDomeSegments * 6; }
    static std::string DomeSkyVertex();
    static const char* DomeSkyFragment();
    // `layers` is the number of surface pictures in the array.
    static std::string LitVertex(int layers, LitShading shading);
    static std::string LitFragment(LitShading shading);
    static const char* DepthVertex();
    static const char* DepthFragment();
};

}  // namespace engine::sdl
