/*
 * Flies arrows and sets off grenades, turning what they reach into damage, reports and effects. An
 * arrow advances once per frame by tracing the segment it is about to cover, so a fast one does
 * not jump over a thin collider; on a strike it stops, deals its damage and reports through the
 * shooter's WeaponCarrier. A grenade waits out its fuse, then hurts living enemies and the player
 * by distance alone, with no trace for cover between.
 */
#include "platform/fpskit/Projectile.h"

#include <algorithm>

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/fpskit/BodyPart.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/EffectPool.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/ShotTrace.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace fpskit {

namespace {
constexpr float kFlashSeconds = 0.35f;
}

void Arrow::Start() { engine::Destroy(gameObject(), kLifeSeconds); }

void Arrow::Update() {
    const float dt = engine::Time::deltaTime();
    if (stuck_ || dt <= 0) return;
    velocity.y -= kGravity * dt;
    const engine::Vec3 from = transform().position();
    const engine::Vec3 step = velocity * dt;
    const float length = glm::length(step);
    // Dividing by a length this small would give a meaningless direction. The velocity keeps the
    // fall it has gained, so the arrow moves on a later frame.
    if (length < 1e-6f) return;
    ShotResult result;
    if (TraceShot(gameObject().scene(), from, step, length, shooter.get(), result)) {
        transform().position(result.hit.point);
        stuck_ = true;
        // Damage goes first because HitOf reads whether the enemy is dead; reported earlier, a
        // killing hit would not count as a kill.
        if (result.part) result.part->Hit(damage, shooter && shooter->GetComponent<PlayerCharacter>(), step / length);
        if (const WeaponCarrier* carrier = shooter ? shooter->GetComponent<WeaponCarrier>() : nullptr) {
            carrier->ReportHit(HitOf(result, step / length));
        }
        engine::Destroy(gameObject(), 1.0f);
        return;
    }
    transform().position(from + step);
    transform().LookAt(from + step * 2.0f);
}

float Grenade::DamageAt(float centreDamage, float distance) {
    // Written as a negation so that NaN also gives 0. With centreDamage 100, distance 3.5 gives 50
    // and distance 7 gives 0.
    if (!(distance >= 0) || distance >= kBlastRadius) return 0;
    return centreDamage * (1 - distance / kBlastRadius);
}

void Grenade::Start() {
    Invoke([this] { Explode(); }, kFuseSeconds);
}

void Grenade::Explode() {
    // Explode is public as well as run by the fuse, so a second call must not deal the damage
    // again.
    if (exploded_) return;
    exploded_ = true;
    engine::Scene& scene = gameObject().scene();
    const engine::Vec3 centre = transform().position();
    EnemyDirector& director = EnemyDirector::Of(scene);
    for (EnemyAI* enemy : director.LiveEnemies()) {
        const float hurt = DamageAt(damage, glm::distance(enemy->transform().position() + engine::Vec3(0, 1, 0), centre));
        if (hurt > 0) enemy->TakeDamage(hurt, enemy->transform().position() - centre);
    }
    if (PlayerCharacter* player = director.Player()) {
        const float hurt = DamageAt(damage, glm::distance(player->transform().position() + engine::Vec3(0, 1, 0), centre));
        if (hurt > 0) player->Damage(hurt, centre);
    }
    director.ReportShot(centre);
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot("explosion");
    // The flash, fireball and smoke come from the scene's effect pool; the blast keeps only its sound,
    // which outlives the grenade.
    EffectPool::Of(scene).Explosion(centre, kBlastRadius);
    engine::GameObject& blast = scene.CreateObject("Explosion");
    blast.transform().position(centre);
    auto& sound = blast.AddComponent<engine::AudioSource>();
    sound.PlayOneShot("explosion");
    engine::Destroy(blast, kFlashSeconds);
    engine::Destroy(gameObject());
}

}  // namespace fpskit
