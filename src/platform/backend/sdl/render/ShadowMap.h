// The sun's depth picture of the world around the viewer, which the lit shader compares against to put
// whatever the sun cannot see in shadow.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine::sdl {

class ShadowMap {
    struct Token {};

public:
    // Returns null and fills error when the driver refuses a depth texture of this size.
    static std::unique_ptr<ShadowMap> Create(int size, std::string& error);
    ShadowMap(Token, unsigned framebuffer, unsigned depthTexture, int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The sun's view of a square `radius` metres around `focus` on the ground, looking along
    // `sunDirection`. The square moves in whole texels so shadow edges do not crawl as the viewer walks.
    static glm::mat4 SunViewProjection(const glm::vec3& focus, const glm::vec3& sunDirection, float radius, int size);
    // Clip space of the sun's view to the map's texture coordinates and depth (0..1).
    static glm::mat4 TextureMatrix(const glm::mat4& sunViewProjection);

    unsigned Framebuffer() const { return framebuffer; }
    unsigned DepthTexture() const { return depthTexture; }
    int Size() const { return size; }

private:
    unsigned framebuffer;
    unsigned depthTexture;
    int size;
};

}  // namespace engine::sdl
