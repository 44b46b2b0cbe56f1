// The plain data the scene renderer draws from, so callers never touch GL to describe a frame.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
class Model;
}

namespace engine::sdl {

enum class MeshKind : int { Box, Cylinder, Capsule, Sphere, Plane, Count };

// Computed in the fragment shader from the object's own surface, so no image files are needed.
enum class SurfacePattern : int { None, Checker, Noise, Stripes, Grid, Bricks };

struct DrawInstance {
    MeshKind mesh = MeshKind::Box;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    SurfacePattern pattern = SurfacePattern::None;
    // 0 is fully lit by the scene lights, 1 shows the colour as is (muzzle flashes, markers).
    float emission = 0.0f;
    // Drawn instead of `mesh` when set; owned by the scene's renderer for the frame.
    const engine::Model* shape = nullptr;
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
};

}  // namespace engine::sdl
