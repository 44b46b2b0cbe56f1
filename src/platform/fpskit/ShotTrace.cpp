/*
 * Finds what a shot strikes and turns it into a report. TraceShot fills a ShotResult from the
 * physics hits along a line, the caller deals the damage, and HitOf then copies the result into a
 * ShotHit, with the enemy's details when a body part was struck.
 */
#include "platform/fpskit/ShotTrace.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/fpskit/BodyPart.h"
#include "platform/fpskit/EnemyAI.h"

namespace fpskit {

bool TraceShot(engine::Scene& scene, engine::Vec3 origin, engine::Vec3 direction, float range, const engine::GameObject* ignore,
               ShotResult& result) {
    result = ShotResult{};
    engine::RaycastOptions options;
    options.maxDistance = range;
    options.ignore = ignore;
    // The first hit kept wins, so the hits must come nearest first.
    for (const auto& hit : scene.System<engine::PhysicsWorld>().RaycastAll(origin, direction, options)) {
        const engine::GameObject* object = hit.gameObject.get();
        if (!object) continue;
        // Both tests are needed: a CharacterController without an EnemyAI still stops the shot.
        if (dynamic_cast<const engine::CharacterController*>(hit.collider.get()) && object->GetComponent<EnemyAI>()) continue;
        result.hit = hit;
        result.part = object->GetComponent<BodyPart>();
        return true;
    }
    return false;
}

ShotHit HitOf(const ShotResult& result, engine::Vec3 direction) {
    ShotHit hit;
    hit.point = result.hit.point;
    hit.normal = result.hit.normal;
    hit.direction = direction;
    hit.struck = result.hit.gameObject;
    if (EnemyAI* enemy = result.part ? result.part->Owner() : nullptr) {
        hit.enemy = enemy;
        hit.head = result.part->IsHead();
        hit.killed = enemy->IsDead();
    }
    return hit;
}

}  // namespace fpskit
