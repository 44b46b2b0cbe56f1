// A capsule that walks: slides along walls, climbs steps, stays on slopes it can climb, never passes walls.
#pragma once

#include <cstdint>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RaycastHit.h"

namespace engine {

// The capsule is upright, its bottom at `center.y - height / 2` from the object's origin. It is a
// collider too: rays and triggers see it. Move() is the only way it moves; it is not pushed by gravity
// by itself (callers add gravity to the motion they ask for, see PlayerCharacter).
class CharacterController final : public CapsuleCollider {
public:
    enum CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

    // Highest ledge walked onto without a jump, in world units.
    float stepOffset = 0.35f;
    // Steepest ground that counts as floor, degrees from horizontal.
    float slopeLimit = 45;
    // Kept between the capsule and what it touches, so sweeps never start inside geometry.
    float skinWidth = 0.02f;

    // Moves by the world-space offset as far as the world allows; returns what was touched.
    uint32_t Move(Vec3 motion);
    bool isGrounded() const { return grounded_; }
    // The last move's actual displacement divided by the frame time.
    Vec3 velocity() const { return velocity_; }
    // Puts the capsule somewhere without sweeping (spawning, teleporting).
    void Teleport(Vec3 position);

    std::string TypeName() const override { return "CharacterController"; }
    bool TurnsWithObject() const override { return false; }

private:
    bool StandsOnEdge(const RaycastHit& hit, Vec3 centre, float cosLimit) const;
    Vec3 SlideAlong(Vec3 from, Vec3 motion, int iterations, uint32_t& flags, bool horizontalOnly) const;
    bool grounded_ = false;
    Vec3 velocity_{0};
};

}  // namespace engine
