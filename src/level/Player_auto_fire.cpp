#include "level/Player_auto_fire.h"

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace {

const engine::GameObject& RootOf(const engine::Transform& transform) {
    const engine::Transform* top = &transform;
    while (top->parent()) top = top->parent();
    return top->gameObject();
}

}  // namespace

void Player_auto_fire::Start() {
    if (hitmark) hitmark->SetActive(false);
}

void Player_auto_fire::Update() {
    engine::RaycastOptions options;
    // The player's own body is not a target, as objects on the ignore-raycast layer are not.
    options.ignore = &RootOf(transform());
    const engine::Vec3 direction = transform().forward() * AimScale;
    hit = {};
    if (!engine::Physics::Raycast(transform().position(), direction, hit, options)) return;
    if (hit.tag() != EnemyTag) {
        if (hitmark) hitmark->SetActive(false);
        return;
    }
    const engine::Ref<Player_auto_fire> self(this);
    Invoke([self] {
        if (Player_auto_fire* live = self.get()) live->firelate();
    }, FireDelaySeconds);
    engine::Log::Line("hit with enemy.....................");
}

void Player_auto_fire::firelate() {
    fpskit::WeaponCarrier* carrier = gameObject().GetComponentInParent<fpskit::WeaponCarrier>();
    if (!carrier) carrier = engine::FindObjectOfType<fpskit::WeaponCarrier>();
    if (carrier) carrier->Fire();
    if (hitmark) hitmark->SetActive(true);
}
