/*
 * Traces along the aim each frame and, when it meets a living enemy's body part, schedules a shot
 * by the weapon carrier. Aiming and firing are separate steps, joined only by the delayed call.
 */
#include "level/Player_auto_fire.h"

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/fpskit/BodyPart.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/ShotTrace.h"
#include "platform/fpskit/WeaponCarrier.h"

void Player_auto_fire::Start() {
    if (hitmark) hitmark->SetActive(false);
}

void Player_auto_fire::Update() {
    const fpskit::WeaponCarrier* carrier = Carrier();
    if (!carrier || !AimsAtEnemy(*carrier)) return;
    const engine::Ref<Player_auto_fire> self(this);
    // The aim is not checked again when the delay ends, so the shot goes off even if the enemy has
    // left the line. The Ref covers this component being destroyed in the meantime.
    Invoke([self] {
        if (Player_auto_fire* live = self.get()) live->firelate();
    }, FireDelaySeconds);
    engine::Log::Line("hit with enemy.....................");
}

void Player_auto_fire::firelate() {
    if (fpskit::WeaponCarrier* carrier = Carrier()) carrier->Fire();
}

bool Player_auto_fire::AimsAtEnemy(const fpskit::WeaponCarrier& carrier) {
    fpskit::ShotResult aimed;
    const bool struck = fpskit::TraceShot(gameObject().scene(), transform().position(), transform().forward(), AimReach,
                                          &carrier.gameObject(), aimed);
    // Stored before the test, so a miss also replaces the previous result.
    hit = aimed.hit;
    if (!struck || !aimed.part) return false;
    // A part without an owner or with a dead one draws no fire.
    const fpskit::EnemyAI* enemy = aimed.part->Owner();
    return enemy && !enemy->IsDead();
}

fpskit::WeaponCarrier* Player_auto_fire::Carrier() const {
    // The carrier above this object is preferred; the search through the scene serves when there
    // is none.
    fpskit::WeaponCarrier* carrier = gameObject().GetComponentInParent<fpskit::WeaponCarrier>();
    return carrier ? carrier : engine::FindObjectOfType<fpskit::WeaponCarrier>();
}
