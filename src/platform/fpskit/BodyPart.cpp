/*
 * Hands a hit, with the struck part itself, to the EnemyAI found up the object's parents; without
 * one the hit does nothing.
 */
#include "platform/fpskit/BodyPart.h"

#include "platform/engine/GameObject.h"
#include "platform/fpskit/EnemyAI.h"

namespace fpskit {

void BodyPart::Hit(float damage, bool byPlayer, engine::Vec3 direction) {
    if (EnemyAI* enemy = Owner()) enemy->TakeHit(*this, damage, byPlayer, direction);
}

bool BodyPart::IsHead() const { return gameObject().name() == kHeadName; }

EnemyAI* BodyPart::Owner() const { return gameObject().GetComponentInParent<EnemyAI>(); }

}  // namespace fpskit
