// Where a shot lands: the nearest collider along a line, with the enemy body part it struck.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/physics/RaycastHit.h"
#include "platform/fpskit/ShotHit.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace fpskit {

class BodyPart;

struct ShotResult {
    engine::RaycastHit hit;
    // The body part struck, or null (a wall, the floor, the player).
    BodyPart* part = nullptr;
};

// Enemies' walking capsules let shots through to the body parts inside; everything else stops them.
bool TraceShot(engine::Scene& scene, engine::Vec3 origin, engine::Vec3 direction, float range, const engine::GameObject* ignore,
               ShotResult& result);

// The report of a traced shot that struck, once its damage is done (so `killed` is known).
ShotHit HitOf(const ShotResult& result, engine::Vec3 direction);

}  // namespace fpskit
