// The props that dress the compound, each a small named builder: sandbag walls, barrels, fences, a
// watchtower, a truck, doors and windows for the buildings, and the trees and hills beyond the walls.
// Cover that bullets and soldiers respect carries a box collider and the tag "Cover".
#pragma once

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace materials {
struct Material;
}

namespace props {

inline constexpr const char* kCoverTag = "Cover";

// A chest-high wall of bags `length` metres long, across the local X axis.
engine::GameObject& SandbagWall(engine::Scene& scene, const char* name, engine::Vec3 at, float yawDegrees, float length);
// An oil drum standing on the ground.
engine::GameObject& Barrel(engine::Scene& scene, const char* name, engine::Vec3 at, const materials::Material& paint);
// A wooden fence from one point to another on the ground: posts, two rails and a collider along it.
engine::GameObject& Fence(engine::Scene& scene, const char* name, engine::Vec3 from, engine::Vec3 to);
// A lookout on four legs with a railed platform and a tin roof.
engine::GameObject& Watchtower(engine::Scene& scene, const char* name, engine::Vec3 at, float yawDegrees);
// A canvas-backed army truck parked with its front along the local +Z.
engine::GameObject& Truck(engine::Scene& scene, const char* name, engine::Vec3 at, float yawDegrees);
// A door frame around an opening `width` x `height` whose bottom middle is at `at`, in a wall along the
// local X axis; the door leaf stands open against the wall's inside.
engine::GameObject& DoorFrame(engine::Scene& scene, const char* name, engine::Vec3 at, float yawDegrees, float width, float height);
// A framed window with dark glass, through a wall of `wallThickness` along the local X axis; `at` is
// the window's centre.
engine::GameObject& Window(engine::Scene& scene, const char* name, engine::Vec3 at, float yawDegrees, float wallThickness);
// A broad-leaved tree `height` metres tall.
engine::GameObject& Tree(engine::Scene& scene, const char* name, engine::Vec3 at, float height);
// A grassy hill rising out of the plain, `size` its width, height and depth.
engine::GameObject& Hill(engine::Scene& scene, const char* name, engine::Vec3 at, engine::Vec3 size);

}  // namespace props
