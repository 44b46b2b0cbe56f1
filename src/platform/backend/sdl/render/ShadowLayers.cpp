/*
 * Keeps one depth map for still casters and two smaller, alternating ones for moving casters, and
 * tells which textures to read. Reserve comes first: it creates the still map when needed and
 * forgets that a moving layer was drawn. The still map can be reused while its stored key matches,
 * and the moving maps are created when their turn first comes.
 */
#include "platform/backend/sdl/render/ShadowLayers.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>

#include "platform/backend/sdl/render/ShadowMap.h"

namespace engine::sdl {

namespace {

// The moving casters' map has this many times fewer texels a side: soldiers' shadows come out a little
// softer, and the map costs a quarter to clear and to draw.
constexpr int kMovingShare = 2;

void BindCleared(const ShadowMap& map) {
    glBindFramebuffer(GL_FRAMEBUFFER, map.Framebuffer());
    glViewport(0, 0, map.Size(), map.Size());
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace

ShadowLayers::ShadowLayers() = default;
ShadowLayers::~ShadowLayers() = default;

bool ShadowLayers::Reserve(int mapSize) {
    movingDrawn = false;
    if (still && still->Size() == mapSize) return true;
    if (mapSize == failedSize) return false;
    // Moving maps take their size from the still one (2048 gives 1024), so a new still size makes
    // them stale.
    for (auto& layer : moving) layer.reset();
    stillKey.reset();
    std::string error;
    still = ShadowMap::Create(mapSize, error);
    if (!still) failedSize = mapSize;
    return still != nullptr;
}

bool ShadowLayers::StillLayerHolds(uint64_t signature, const glm::mat4& sunViewProjection) const {
    return stillKey && stillKey->signature == signature && stillKey->sunViewProjection == sunViewProjection;
}

// Needs a still map from Reserve. The key is stored before anything is drawn, so the caller must
// go on to draw the whole layer.
void ShadowLayers::BeginStillLayer(uint64_t signature, const glm::mat4& sunViewProjection) {
    BindCleared(*still);
    stillKey = Key{signature, sunViewProjection};
}

bool ShadowLayers::BeginMovingLayer() {
    const size_t next = 1 - movingShown;
    std::unique_ptr<ShadowMap>& layer = moving[next];
    if (!layer) {
        std::string error;
        layer = ShadowMap::Create(MovingSize(), error);
        if (!layer) return false;
    }
    BindCleared(*layer);
    // The turn passes only once the map exists; a failed creation leaves the index alone.
    movingShown = next;
    movingDrawn = true;
    return true;
}

int ShadowLayers::StillSize() const { return still ? still->Size() : 0; }

int ShadowLayers::MovingSize() const { return still ? std::max(still->Size() / kMovingShare, 1) : 0; }

unsigned ShadowLayers::StillTexture() const { return still ? still->DepthTexture() : 0; }

unsigned ShadowLayers::MovingTexture() const {
    if (movingDrawn && moving[movingShown]) return moving[movingShown]->DepthTexture();
    return StillTexture();
}

}  // namespace engine::sdl
