// What a scene object looks like to the renderer: a built-in mesh or a model, with a colour and a surface pattern.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Material.h"

namespace engine {

class Model;

enum class MeshKind { Box, Cylinder, Capsule, Sphere, Plane };
// Solid, see-through (smoke, blood, holes), or light added over what is behind (flashes, sparks, tracers).
enum class BlendMode { Opaque, Alpha, Additive };

class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    // When set, drawn instead of `mesh`: its parts keep their own materials, `color` tints the tinted ones
    // and `pattern` is ignored.
    std::shared_ptr<const Model> model;
    Color color = Color::White();
    SurfacePattern pattern = SurfacePattern::None;
    // Extra scale of the mesh inside the object's transform, so a collider and its look can share one.
    Vec3 meshScale{1};
    Vec3 meshOffset{0};
    bool castShadows = true;
    BlendMode blend = BlendMode::Opaque;
    // 0 is lit by the scene's lights, 1 shows the colour as it is (flashes, tracers); flashes always glow.
    float emission = 0;
    // While shown, lights the world around it this far, in metres, in its own colour (muzzle flashes,
    // explosions); 0 gives no light.
    float lightRadius = 0;
    float lightIntensity = 1;
    // Drawn by the first-person camera only, over the world (the weapon in hand).
    bool viewModel = false;
    // Shown for this long after a flash request (muzzle flash), unscaled seconds.
    float flashSeconds = 0;
    // Unscaled clock of the last flash request; the mesh shows while `flashing()`.
    double flashRequestedAt = -1e9;
    void Flash() { flashRequestedAt = Time::unscaledTime(); }
    bool flashing() const { return flashSeconds <= 0 || Time::unscaledTime() - flashRequestedAt < flashSeconds; }
};

class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1;
    Color ambient{0.35f, 0.38f, 0.45f, 1};
};

// Fog and sky of a scene; one per scene, on any object.
class Environment : public Component {
public:
    Color skyTop{0.32f, 0.52f, 0.85f, 1};
    Color skyHorizon{0.80f, 0.86f, 0.92f, 1};
    Color fogColor{0.78f, 0.83f, 0.88f, 1};
    float fogStart = 60;
    float fogEnd = 220;
    // Share of the sky under cloud, 0 clear to 1 overcast.
    float cloudCover = 0.45f;
};

}  // namespace engine
