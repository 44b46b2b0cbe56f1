#include "platform/backend/sdl/render/ShadowLayers.h"

#include <GLES3/gl3.h>

#include <string>

#include "platform/backend/sdl/render/ShadowMap.h"

namespace engine::sdl {

namespace {

void BindCleared(const ShadowMap& map) {
    glBindFramebuffer(GL_FRAMEBUFFER, map.Framebuffer());
    glViewport(0, 0, map.Size(), map.Size());
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace

ShadowLayers::ShadowLayers() = default;
ShadowLayers::~ShadowLayers() = default;

bool ShadowLayers::Reserve(int mapSize) {
    frameDrawn = false;
    if (still && still->Size() == mapSize) return true;
    if (mapSize == failedSize) return false;
    frame.reset();
    stillKey.reset();
    std::string error;
    still = ShadowMap::Create(mapSize, error);
    if (!still) failedSize = mapSize;
    return still != nullptr;
}

bool ShadowLayers::StillLayerHolds(uint64_t signature, const glm::mat4& sunViewProjection) const {
    return stillKey && stillKey->signature == signature && stillKey->sunViewProjection == sunViewProjection;
}

void ShadowLayers::BeginStillLayer(uint64_t signature, const glm::mat4& sunViewProjection) {
    BindCleared(*still);
    stillKey = Key{signature, sunViewProjection};
}

bool ShadowLayers::BeginFrameLayer() {
    if (!frame) {
        std::string error;
        frame = ShadowMap::Create(still->Size(), error);
        if (!frame) return false;
    }
    const int size = still->Size();
    // Same size and format: the driver copies the depth as it is.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still->Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame->Framebuffer());
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, frame->Framebuffer());
    glViewport(0, 0, size, size);
    frameDrawn = true;
    return true;
}

unsigned ShadowLayers::SampledTexture() const {
    if (frameDrawn && frame) return frame->DepthTexture();
    return still ? still->DepthTexture() : 0;
}

}  // namespace engine::sdl
