// The sun's shadow map in two layers: the still casters (walls, props, trees), drawn again only when one of
// them or the sun's view changes, and the frame's map, a copy of the still layer with the moving casters
// (soldiers, the weapon's owner, a helicopter) drawn over it each frame.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace engine::sdl {

class ShadowMap;

class ShadowLayers {
public:
    ShadowLayers();
    ~ShadowLayers();
    ShadowLayers(const ShadowLayers&) = delete;
    ShadowLayers& operator=(const ShadowLayers&) = delete;

    // Makes both layers `mapSize` texels square; false when the driver refuses a map of that size, which is
    // then not asked for again.
    bool Reserve(int mapSize);
    // Whether the still layer already holds the still casters with this signature, seen from this view.
    bool StillLayerHolds(uint64_t signature, const glm::mat4& sunViewProjection) const;
    // Binds the still layer for drawing, cleared; it then holds the casters of this signature and view.
    void BeginStillLayer(uint64_t signature, const glm::mat4& sunViewProjection);
    // Binds the frame's map for drawing, starting as a copy of the still layer; false when it cannot be had.
    bool BeginFrameLayer();
    // The depth texture the lit shader reads this frame: the frame's map after BeginFrameLayer, else the
    // still layer.
    unsigned SampledTexture() const;

private:
    struct Key {
        uint64_t signature = 0;
        glm::mat4 sunViewProjection{1.0f};
    };

    std::unique_ptr<ShadowMap> still;
    std::unique_ptr<ShadowMap> frame;
    std::optional<Key> stillKey;
    bool frameDrawn = false;
    int failedSize = 0;
};

}  // namespace engine::sdl
