// The plain data the scene renderer draws from, so callers never touch GL to describe a frame.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdint>
#include <span>

namespace engine {
class Model;
}

namespace engine::sdl {

enum class MeshKind : int { Box, Cylinder, Capsule, Sphere, Plane, Count };

// Baked once into tiling pictures by SurfaceBaker; the value is the picture's layer in the surface array.
enum class SurfacePattern : int {
    None, Checker, Noise, Stripes, Grid, Bricks, Concrete, CorrugatedMetal, Wood, Ground, Sandbag, Leaves,
    // Sprites: stretched once over their mesh, with coverage in alpha.
    Puff, Flash, Hole,
    Count
};

// How an instance meets what is behind it: solid, see-through (smoke, blood, holes), or glowing light
// added on top (flashes, sparks, tracers).
enum class BlendMode : int { Opaque, Alpha, Additive };

struct DrawInstance {
    MeshKind mesh = MeshKind::Box;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    SurfacePattern pattern = SurfacePattern::None;
    // 0 is fully lit by the scene lights, 1 shows the colour as is (muzzle flashes, markers).
    float emission = 0.0f;
    BlendMode blend = BlendMode::Opaque;
    // Whether the instance darkens the ground in the sun's shadow map.
    bool castShadows = true;
    // Drawn instead of `mesh` when set; owned by the scene's renderer for the frame.
    const engine::Model* shape = nullptr;
    // How big the instance's bounding sphere is on the picture, in pixels; small round things are drawn
    // with fewer facets.
    float pictureRadius = 1e9f;
    // The bounding sphere's radius in metres around the instance's centre; an unknown one reaches everywhere.
    float worldRadius = 1e9f;
};

// The sun's shadow casters of a frame: the still ones, with a signature that changes whenever one of them
// moves, comes or goes, and the moving ones.
struct ShadowCasters {
    std::span<const DrawInstance> still;
    std::span<const DrawInstance> moving;
    uint64_t stillSignature = 0;
};

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};

    static CameraView Perspective(const glm::vec3& eye, const glm::vec3& target, float fovYRadians,
                                  float aspect, float nearZ, float farZ,
                                  const glm::vec3& up = {0.0f, 1.0f, 0.0f}) {
        return {glm::lookAt(eye, target, up), glm::perspective(fovYRadians, aspect, nearZ, farZ), eye};
    }

    // halfHeight is the world distance from the centre to the top edge of the picture.
    static CameraView Orthographic(const glm::vec3& eye, const glm::vec3& target, float halfHeight,
                                   float aspect, float nearZ, float farZ,
                                   const glm::vec3& up = {0.0f, 1.0f, 0.0f}) {
        const float halfWidth = halfHeight * aspect;
        return {glm::lookAt(eye, target, up),
                glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearZ, farZ), eye};
    }
};

// What is drawn in front of the whole world, in a view of its own: the weapon in hand.
struct InFrontLayer {
    CameraView view;
    std::span<const DrawInstance> instances;
};

struct LightSetup {
    // The direction the sunlight travels, from the sun into the scene.
    glm::vec3 direction{-0.4f, -1.0f, -0.3f};
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    glm::vec3 ambientSky{0.42f, 0.47f, 0.55f};
    glm::vec3 ambientGround{0.22f, 0.2f, 0.18f};
    glm::vec3 skyTop{0.16f, 0.34f, 0.66f};
    glm::vec3 skyHorizon{0.7f, 0.8f, 0.9f};
    glm::vec3 groundColor{0.36f, 0.34f, 0.3f};
    float fogStart = 40.0f;
    float fogEnd = 180.0f;
    // How much of the sky the clouds cover (0 clear, 1 overcast) and how fast they drift, metres a second.
    float cloudCover = 0.5f;
    float cloudDrift = 2.0f;
    // Seconds on the clock the clouds drift by.
    float time = 0.0f;
    // A brief point light (a muzzle flash, an explosion); none while its colour is black.
    glm::vec3 flashPosition{0.0f};
    glm::vec3 flashColor{0.0f};
    float flashRadius = 1.0f;
    // Maps drawn from above show surfaces in their plain colours, without their pictures.
    bool plainSurfaces = false;
    // The cheapest light: sun and sky worked out at the corners of each face, no highlight, corner shade,
    // flash or shadow.
    bool perVertex = false;
    // Set when this frame's sun shadow map applies: the map's texture matrix and the circle it covers.
    bool shadows = false;
    glm::mat4 shadowMatrix{1.0f};
    glm::vec3 shadowFocus{0.0f};
    float shadowRadius = 0.0f;
};

}  // namespace engine::sdl
