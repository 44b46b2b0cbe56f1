// The sun's shadow map in two layers: the still casters (walls, props, trees), drawn again only when one of
// them or the sun's view changes, and the moving casters (soldiers, the weapon's owner, a helicopter),
// drawn each frame into a smaller map of their own that the lit shader reads beside the still one. The moving
// layer takes turns between two pictures, so a new one is drawn while the world drawn before it still
// reads the last one, and nothing is ever copied: a copy makes the driver finish every draw before it.
#pragma once

#include <glm/glm.hpp>

#include <array>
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

    // Makes the still layer `mapSize` texels square; false when the driver refuses a map of that size, which is
    // then not asked for again.
    bool Reserve(int mapSize);
    // Whether the still layer already holds the still casters with this signature, seen from this view.
    bool StillLayerHolds(uint64_t signature, const glm::mat4& sunViewProjection) const;
    // Binds the still layer for drawing, cleared; it then holds the casters of this signature and view.
    void BeginStillLayer(uint64_t signature, const glm::mat4& sunViewProjection);
    // Binds the next moving layer for drawing, cleared; false when it cannot be had.
    bool BeginMovingLayer();
    // The depth textures the lit shader reads: the still layer, and the moving layer drawn last (the still
    // layer again when no moving caster was drawn since Reserve).
    unsigned StillTexture() const;
    unsigned MovingTexture() const;
    // Texels a side of the still layer and of the moving layer.
    int StillSize() const;
    int MovingSize() const;

private:
    struct Key {
        uint64_t signature = 0;
        glm::mat4 sunViewProjection{1.0f};
    };

    std::unique_ptr<ShadowMap> still;
    std::array<std::unique_ptr<ShadowMap>, 2> moving;
    // The moving layer drawn last.
    size_t movingShown = 0;
    std::optional<Key> stillKey;
    bool movingDrawn = false;
    int failedSize = 0;
};

}  // namespace engine::sdl
