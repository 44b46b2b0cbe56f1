/*
 * Moves a capsule by sweeping it through the physics world instead of simulating forces. Move
 * lifts by the step height, slides horizontally, sweeps back down, then writes the result to the
 * transform and the Bullet object; upward motion replaces the downward sweep. SlideAlong repeats
 * sweeps and deflections, and StandsOnEdge settles doubtful ground contacts. grounded_ carries
 * over between moves and decides whether the next one lifts and snaps.
 */
#include "platform/engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;

}  // namespace

// A rounded capsule resting on a box's edge sees a tilted normal; the surface under the edge decides.
bool CharacterController::StandsOnEdge(const RaycastHit& hit, Vec3 centre, float cosLimit) const {
    Vec3 outward(hit.point.x - centre.x, 0, hit.point.z - centre.z);
    if (glm::length(outward) < kTiny) return false;
    // Probes 0.03 beyond the contact, away from the capsule's axis. The ray starts 0.05 above it
    // and is 0.15 long, so it finds surfaces down to 0.10 below the contact.
    outward = glm::normalize(outward) * 0.03f;
    RaycastHit below;
    RaycastOptions options;
    options.maxDistance = 0.15f;
    options.ignore = &gameObject();
    return world_->Raycast(hit.point + outward + Vec3(0, 0.05f, 0), Vec3(0, -1, 0), below, options) && below.normal.y > cosLimit;
}

void CharacterController::Teleport(Vec3 position) {
    transform().position(position);
    // Cleared so the next Move does not lift or snap as if the capsule still stood on its old
    // ground.
    velocity_ = Vec3(0);
    grounded_ = false;
    if (object_) {
        btTransform pose = object_->getWorldTransform();
        // The offset is scaled but not rotated, in keeping with TurnsWithObject() being false;
        // Move does the same.
        pose.setOrigin(Bt(position + center * transform().lossyScale()));
        object_->setWorldTransform(pose);
        if (world_) world_->Refit(*this);
        syncedPosition_ = position;
    }
}

Vec3 CharacterController::SlideAlong(Vec3 from, Vec3 motion, int iterations, uint32_t& flags, bool horizontalOnly) const {
    const auto* convex = static_cast<const btConvexShape*>(shape_.get());
    const float cosLimit = std::cos(glm::radians(slopeLimit));
    Vec3 position = from;
    Vec3 remaining = motion;
    const Vec3 wanted = glm::length(motion) > kTiny ? glm::normalize(motion) : Vec3(0);
    for (int i = 0; i < iterations; ++i) {
        const float length = glm::length(remaining);
        if (length < kTiny) break;
        RaycastHit hit;
        if (!world_->SweepTest(*convex, position, position + remaining, &gameObject(), hit)) {
            position += remaining;
            break;
        }
        const Vec3 direction = remaining / length;
        // Stops short of the contact: a hit at 0.5 with a skin of 0.02 travels 0.48. A hit nearer
        // than the skin gives 0, not a step backwards.
        const float travel = std::max(hit.distance - skinWidth, 0.0f);
        position += direction * travel;
        Vec3 normal = hit.normal;
        // A slopeLimit of 45 gives a cosine of about 0.707, so a normal with y 0.8 counts as floor
        // and one with y 0.5 as a side.
        if (normal.y > cosLimit) flags |= Below;
        else if (normal.y < -0.5f) flags |= Above;
        else flags |= Sides;
        // Steep surfaces act as vertical walls for walking, so a run into a cliff never climbs it.
        if (horizontalOnly && normal.y <= cosLimit) {
            normal.y = 0;
            // A flat surface overhead has no horizontal part to slide along, so the motion ends
            // here.
            if (glm::length(normal) < kTiny) break;
            normal = glm::normalize(normal);
        }
        // Drops the part of the rest that runs along the normal. A rest of (0.6, 0, 0) against a
        // wall with normal (-0.707, 0, 0.707) becomes about (0.3, 0, 0.3).
        Vec3 left = remaining - direction * travel;
        left -= normal * glm::dot(left, normal);
        // Never slide back against the original wish (corners would jitter).
        if (glm::dot(left, wanted) <= 0) break;
        remaining = left;
    }
    return position;
}

uint32_t CharacterController::Move(Vec3 motion) {
    uint32_t flags = None;
    if (!world_ || !std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) return flags;
    world_->FlushPending();
    if (!object_ || !shape_) return flags;
    const auto* convex = static_cast<const btConvexShape*>(shape_.get());
    const Vec3 offset = center * transform().lossyScale();
    const Vec3 start = transform().position() + offset;
    Vec3 position = start;
    const Vec3 horizontal(motion.x, 0, motion.z);
    const bool walking = glm::length(horizontal) > kTiny;
    const float cosLimit = std::cos(glm::radians(slopeLimit));

    // Lift by the step height first, so low ledges slide under the capsule as it walks on.
    float lifted = 0;
    if (walking && grounded_ && motion.y <= 0) {
        RaycastHit hit;
        const Vec3 up = position + Vec3(0, stepOffset, 0);
        // A low ceiling shortens the lift; the amount really gained is kept so the way down can
        // undo it.
        lifted = world_->SweepTest(*convex, position, up, &gameObject(), hit) ? std::max(hit.distance - skinWidth, 0.0f) : stepOffset;
        position.y += lifted;
    }
    if (walking) position = SlideAlong(position, horizontal, kSlideIterations, flags, true);

    if (motion.y > 0) {
        // With a single iteration, a ceiling ends the rise without any sliding.
        position = SlideAlong(position, Vec3(0, motion.y, 0), 1, flags, false);
        grounded_ = false;
    } else {
        // Back down by the lift, the requested fall and, when on the ground, a step's snap.
        const float snap = grounded_ ? stepOffset : 0.0f;
        // For example, a lift of 0.35, a motion.y of -0.1 and a snap of 0.35 search 0.8 downwards.
        const float down = lifted - motion.y + snap;
        RaycastHit hit;
        if (down > kTiny && world_->SweepTest(*convex, position, position - Vec3(0, down, 0), &gameObject(), hit)) {
            position.y -= std::max(hit.distance - skinWidth, 0.0f);
            if (hit.normal.y > cosLimit || StandsOnEdge(hit, position, cosLimit)) {
                grounded_ = true;
                flags |= Below;
            } else {
                // Too steep to stand on: slide down along it.
                grounded_ = false;
                flags |= Sides;
                // The reach left after the contact, less its part along the normal, becomes a
                // slide down the slope of at most two sweeps.
                const float left = down - hit.distance;
                Vec3 slide = Vec3(0, -left, 0);
                slide -= hit.normal * glm::dot(slide, hit.normal);
                position = SlideAlong(position, slide, 2, flags, false);
            }
        } else {
            grounded_ = false;
            // With no ground found, only the lift and the requested fall are applied. The snap is
            // left out, so walking off a ledge adds no sudden drop.
            position.y -= lifted - motion.y;
        }
    }

    transform().position(position - offset);
    btTransform pose = object_->getWorldTransform();
    pose.setOrigin(Bt(position));
    object_->setWorldTransform(pose);
    world_->Refit(*this);
    syncedPosition_ = transform().position();
    const float dt = Time::deltaTime();
    // A frame time of 0, as when the game is paused, gives zero velocity instead of a division by
    // zero.
    velocity_ = dt > 0 ? (position - start) / dt : Vec3(0);
    return flags;
}

}  // namespace engine
