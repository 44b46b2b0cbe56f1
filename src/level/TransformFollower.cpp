/*
 * Places and turns its object from the target's current transform on every Update, so no state
 * carries over between frames; Start also sets the time scale to 1.
 */
#include "level/TransformFollower.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

void TransformFollower::Start() { engine::Time::timeScale(1); }

void TransformFollower::Update() { Refresh(); }

void TransformFollower::Refresh() {
    if (!target) {
        engine::Log::Warning("Missing target ref !");
        return;
    }
    const engine::Transform& followed = target->transform();
    const engine::Vec3 place = offsetPositionSpace == Space::Self ? followed.TransformPoint(offsetPosition)
                                                                  : followed.position() + offsetPosition;
    transform().position(place);
    // Aimed after the move, since the direction to the target depends on the new position.
    if (lookAt) transform().LookAt(followed.position());
    else transform().rotation(followed.rotation());
}
