// A depth-only framebuffer with a comparing depth texture: one filtered read gives a softened shadow edge.
#include "platform/backend/sdl/render/ShadowMap.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine::sdl {

namespace {
// How far above the focus the sun's camera stands, and how deep it sees: tall enough for the watchtower
// and the hills behind the walls.
constexpr float kSunDistance = 120.0f;
// Measured from the sun's camera. With the camera 120 before the focus and the near plane at 1,
// the picture reaches 119 from the focus towards the sun and 140 beyond it.
constexpr float kSunDepth = 260.0f;
}  // namespace

std::unique_ptr<ShadowMap> ShadowMap::Create(int size, std::string& error) {
    if (size <= 0) {
        error = "a shadow map needs a positive size";
        return nullptr;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // No GL error is read here: if the driver refuses the storage, the texture stays without an
    // image and the framebuffer check below reports it as incomplete.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Reads through a shadow sampler return the comparison's result, 1 where the reference depth
    // is at most the stored one. GL ES 3.0 allows linear filtering of a depth texture only in this
    // mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour writes and reads are both switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The map takes ownership before the status is checked, so the early return below frees both
    // GL objects through its destructor.
    auto map = std::make_unique<ShadowMap>(Token{}, framebuffer, texture, size);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map framebuffer is incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
    return map;
}

ShadowMap::ShadowMap(Token, unsigned framebuffer, unsigned depthTexture, int size)
    : framebuffer(framebuffer), depthTexture(depthTexture), size(size) {}

// Makes GL calls, so the context that created the map must still be current.
ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &depthTexture);
}

glm::mat4 ShadowMap::SunViewProjection(const glm::vec3& focus, const glm::vec3& sunDirection, float radius, int size) {
    const glm::vec3 direction = glm::normalize(sunDirection);
    // lookAt cannot build a view when up runs parallel to the view direction, so a nearly vertical
    // sun takes the z axis instead.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(focus - direction * kSunDistance, focus, up);
    // Snap the picture to its own texel grid in the sun's view.
    const float texel = 2.0f * radius / static_cast<float>(std::max(size, 1));
    const glm::vec4 centre = view * glm::vec4(focus, 1.0f);
    const glm::vec2 snapped = glm::floor(glm::vec2(centre) / texel) * texel;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(centre), 0.0f)) * view;
    return glm::ortho(-radius, radius, -radius, radius, 1.0f, kSunDepth) * view;
}

glm::mat4 ShadowMap::TextureMatrix(const glm::mat4& sunViewProjection) {
    // The scale applies first, then the shift: -1 becomes -0.5 and then 0, while 1 becomes 0.5 and
    // then 1. Depth is mapped the same way, to match the range the depth texture stores.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * sunViewProjection;
}

}  // namespace engine::sdl
