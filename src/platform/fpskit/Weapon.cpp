/*
 * Fires, reloads and times one weapon slot. Fire refuses while the cool-down or a reload runs;
 * otherwise it traces rays for guns, tries a ray and then a sphere for melee, or spawns an arrow
 * or grenade that carries the damage with it. Reload only starts a timer, and FinishReload moves
 * the bullets once Tick has run it down, so a slot that is not ticked neither cools down nor
 * loads. Aim, muzzle position, hit reports and the shot count go through the carrier.
 */
#include "platform/fpskit/Weapon.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/fpskit/BodyPart.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/EffectPool.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/fpskit/GameRules.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/Projectile.h"
#include "platform/fpskit/ShotTrace.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace fpskit {

namespace {

// Each pellet deals the full damage figure: at 10 damage a blast that lands all eight deals 80.
constexpr int kShotgunPellets = 8;
constexpr float kShotgunSpreadDegrees = 4.0f;
// No weapon fires faster than this, whatever its figures say.
constexpr float kShortestInterval = 0.05f;
constexpr float kThrowSpeed = 13.0f;
constexpr float kThrowLift = 4.0f;
// Diameter of a thrown grenade, metres.
constexpr float kGrenadeSize = 0.18f;
// A dry trigger clicks at most this often, however fast it is pulled or held.
constexpr float kEmptyClickInterval = 0.35f;
constexpr const char* kDefaultReloadSound = "reload";
constexpr const char* kDefaultEmptySound = "empty_click";

const char* DefaultSound(WeaponKind kind) {
    switch (kind) {
        case WeaponKind::Melee: return "swing";
        case WeaponKind::Shotgun: return "shot_shotgun";
        case WeaponKind::Bow: return "bow";
        case WeaponKind::Grenade: return "swing";
        case WeaponKind::Firearm: return "shot_rifle";
        case WeaponKind::Unarmed: break;
    }
    return "";
}

// Guns that fire this often or faster are automatic and show tracers.
constexpr float kAutomaticInterval = 0.15f;
// A tracer of a shot that hits nothing fades out this far away.
constexpr float kTracerReach = 120.0f;
// Cases leave the weapon's ejection port, a little behind the muzzle.
constexpr float kCasingBehindMuzzle = 0.18f;

// What the world shows of one bullet: the strike where it lands and, for automatic fire, its tracer.
void ShowBullet(engine::Scene& scene, engine::Vec3 muzzle, engine::Vec3 farEnd, const ShotResult* landed, bool tracer) {
    EffectPool& effects = EffectPool::Of(scene);
    // A null landed means the bullet hit nothing: the tracer then runs to farEnd and no impact is
    // shown.
    const engine::Vec3 end = landed ? landed->hit.point : farEnd;
    if (tracer) effects.Tracer(muzzle, end);
    if (landed) effects.Impact(landed->hit.point, landed->hit.normal, landed->part != nullptr);
}

// Yaw and pitch are drawn separately, each between minus and plus degrees. Zero or less returns
// the direction as it came and draws no random numbers.
engine::Vec3 Scatter(engine::Vec3 forward, float degrees) {
    if (degrees <= 0) return forward;
    const float yaw = engine::Random::Range(-degrees, degrees);
    const float pitch = engine::Random::Range(-degrees, degrees);
    return glm::normalize(engine::EulerDegrees(pitch, yaw, 0) * forward);
}

}  // namespace

bool Weapon::CanFire() const {
    if (!owned_ || stats_.kind == WeaponKind::Unarmed || coolDown_ > 0 || reloadLeft_ > 0) return false;
    // Without a clip the loaded count is not looked at, so a knife is ready even at zero bullets.
    return !UsesAmmo() || loadedBullets_ >= 1;
}

bool Weapon::Reload() {
    // The comparisons also cover counts the game has set out of range: an overfull clip or a
    // negative reserve starts nothing.
    if (!UsesAmmo() || reloadLeft_ > 0 || loadedBullets_ >= stats_.clipSize || reserveAmmo_ <= 0) return false;
    reloadLeft_ = WeaponCarrier::kReloadSeconds;
    PlaySound(stats_.reloadSound.empty() ? kDefaultReloadSound : stats_.reloadSound);
    return true;
}

// Moves bullets from the reserve into the clip, as many as fit and exist. With a clip of 30, 12
// loaded and 10 in reserve, room is 18 and taken is 10, which leaves 22 loaded and none in
// reserve. A negative loaded count starts from 0, and an overfull clip keeps its bullets because
// room is held at 0.
void Weapon::FinishReload() {
    reloadLeft_ = 0;
    const int32_t room = std::max(stats_.clipSize - std::max(loadedBullets_, 0), 0);
    const int32_t taken = std::min(room, std::max(reserveAmmo_, 0));
    loadedBullets_ = std::max(loadedBullets_, 0) + taken;
    reserveAmmo_ -= taken;
}

void Weapon::Tick(float deltaTime) {
    if (coolDown_ > 0) coolDown_ = std::max(coolDown_ - deltaTime, 0.0f);
    if (reloadLeft_ > 0) {
        reloadLeft_ -= deltaTime;
        // FinishReload sets the timer back to exactly 0, so the bullets are moved once and not
        // again on the next tick.
        if (reloadLeft_ <= 0) FinishReload();
    }
}

float Weapon::ReloadProgress() const {
    if (reloadLeft_ <= 0) return 0;
    // With 0.3 of the 1.2 seconds left this gives 0.75. A finished reload reads 0 again, not 1.
    return std::clamp(1.0f - reloadLeft_ / WeaponCarrier::kReloadSeconds, 0.0f, 1.0f);
}

bool Weapon::Fire() {
    if (!owned_ || stats_.kind == WeaponKind::Unarmed || coolDown_ > 0 || reloadLeft_ > 0) return false;
    if (UsesAmmo() && loadedBullets_ < 1) {
        // The checks above rule out a running reload and a full clip, so Reload can refuse here
        // only because the reserve is empty.
        if (!Reload()) {
            // Nothing left to load: the trigger clicks on an empty chamber.
            PlaySound(stats_.emptySound.empty() ? kDefaultEmptySound : stats_.emptySound);
            coolDown_ = kEmptyClickInterval;
        }
        return false;
    }
    engine::GameObject& shooter = carrier_->gameObject();
    engine::Scene& scene = shooter.scene();
    const engine::Transform& aim = carrier_->Aim();
    const engine::Vec3 origin = aim.position();
    const engine::Vec3 forward = aim.forward();
    const float range = std::max(stats_.range, 0.0f);

    // The fire rate is seconds between shots, so smaller is faster: 0.1 counts as automatic, 0.2
    // does not.
    const bool automatic = stats_.kind == WeaponKind::Firearm && stats_.fireRate <= kAutomaticInterval;
    // The rays start at the aim's origin; only the tracer and the ejected case are placed from the
    // muzzle.
    const engine::Vec3 muzzle = carrier_->MuzzlePosition();
    auto strike = [&](engine::Vec3 direction) {
        ShotResult result;
        const bool landed = TraceShot(scene, origin, direction, range, &shooter, result);
        // A miss with a range of 300 draws its tracer to 120, one with a range of 50 to 50. The
        // damage ray itself still uses the full range.
        ShowBullet(scene, muzzle, origin + direction * std::min(range, kTracerReach), landed ? &result : nullptr, automatic);
        if (!landed) return;
        // Damage is dealt before the report, so listeners hear of the hit after the body part has
        // taken it. Hits on things without a body part are reported too.
        if (result.part) result.part->Hit(stats_.damage, true, direction);
        carrier_->ReportHit(HitOf(result, direction));
    };
    switch (stats_.kind) {
        case WeaponKind::Firearm: strike(forward); break;
        case WeaponKind::Shotgun:
            // Every pellet is traced and reported on its own, so listeners may hear up to eight
            // hits from one shot.
            for (int i = 0; i < kShotgunPellets; ++i) strike(Scatter(forward, kShotgunSpreadDegrees));
            break;
        case WeaponKind::Melee: {
            ShotResult result;
            // The straight ray counts only when it meets a body part; hitting anything else falls
            // through to the wider search below.
            if (TraceShot(scene, origin, forward, range, &shooter, result) && result.part) {
                result.part->Hit(stats_.damage, true, forward);
                carrier_->ReportHit(HitOf(result, forward));
            } else {
                // A swing catches what stands just off the line of sight too: the body part nearest to the
                // middle of the swing.
                const engine::Vec3 centre = origin + forward * (range * 0.5f);
                BodyPart* nearest = nullptr;
                float nearestDistance = 0;
                // The sphere sits half the range ahead with a radius of 0.6 of it: at range 2 it
                // is centred 1 ahead with radius 1.2, reaching from 0.2 behind the origin to 2.2
                // in front.
                for (engine::Collider* collider : scene.System<engine::PhysicsWorld>().OverlapSphere(centre, range * 0.6f)) {
                    auto* part = collider->GetComponent<BodyPart>();
                    // Dead bodies are passed over so that one lying closer does not take the swing
                    // from a living enemy.
                    if (!part || !part->Owner() || part->Owner()->IsDead()) continue;
                    const float distance = glm::distance(part->transform().position(), centre);
                    if (!nearest || distance < nearestDistance) {
                        nearest = part;
                        nearestDistance = distance;
                    }
                }
                if (nearest) {
                    nearest->Hit(stats_.damage, true, forward);
                    // An overlap yields no ray hit, so one is made up for the listeners: the
                    // part's own position as the point, and a normal facing back along the swing.
                    ShotResult struck;
                    struck.part = nearest;
                    struck.hit.gameObject = &nearest->gameObject();
                    struck.hit.point = nearest->transform().position();
                    struck.hit.normal = -forward;
                    carrier_->ReportHit(HitOf(struck, forward));
                }
            }
            break;
        }
        case WeaponKind::Bow: {
            engine::GameObject& arrow = scene.CreateObject("Arrow");
            arrow.transform().position(origin + forward * 0.5f);
            // The target lies on the same line as the start, further out, so the arrow points
            // along its flight.
            arrow.transform().LookAt(origin + forward * 2.0f);
            auto& look = arrow.AddComponent<engine::MeshRenderer>();
            look.mesh = engine::MeshKind::Cylinder;
            look.color = {0.45f, 0.3f, 0.15f, 1};
            look.meshScale = {0.03f, 0.03f, 0.8f};
            if (look_.projectile) {
                look.model = look_.projectile;
                look.color = engine::Color::White();
                look.meshScale = engine::Vec3(1);
            }
            auto& flight = arrow.AddComponent<Arrow>();
            // Nothing is struck or reported here; damage and shooter travel with the arrow.
            flight.velocity = forward * Arrow::kSpeed;
            flight.damage = stats_.damage;
            flight.shooter = &shooter;
            break;
        }
        case WeaponKind::Grenade: {
            engine::GameObject& grenade = scene.CreateObject("Grenade");
            grenade.transform().position(origin + forward * 0.6f);
            grenade.transform().localScale(engine::Vec3(kGrenadeSize));
            auto& look = grenade.AddComponent<engine::MeshRenderer>();
            look.mesh = engine::MeshKind::Sphere;
            look.color = {0.2f, 0.3f, 0.15f, 1};
            if (look_.projectile) {
                // The model is in metres; the object is scaled to the grenade's size for its collider.
                look.model = look_.projectile;
                look.color = engine::Color::White();
                // 1 / 0.18 is about 5.56, which cancels the object's scale and leaves the model at
                // its own size.
                look.meshScale = engine::Vec3(1.0f / kGrenadeSize);
            }
            grenade.AddComponent<engine::SphereCollider>();
            auto& body = grenade.AddComponent<engine::Rigidbody>();
            body.mass = 0.4f;
            body.bounciness = 0.45f;
            // The lift is added along the world's up axis. A level throw leaves at about 13.6 (the
            // root of 13² + 4²), some 17 degrees above the aim.
            body.velocity(forward * kThrowSpeed + engine::Vec3(0, kThrowLift, 0));
            grenade.AddComponent<engine::AudioSource>();
            auto& fuse = grenade.AddComponent<Grenade>();
            fuse.damage = stats_.damage;
            fuse.thrower = &shooter;
            break;
        }
        case WeaponKind::Unarmed: return false;
    }

    // A fire rate of 0 or below still leaves 0.05 seconds between shots, at most 20 a second.
    coolDown_ = std::max(stats_.fireRate, kShortestInterval);
    // Swings, arrows and throws count as well; dry clicks and refused shots have returned before
    // this.
    ++carrier_->shotCount_;
    PlaySound(stats_.sound.empty() ? DefaultSound(stats_.kind) : stats_.sound);
    if (stats_.kind == WeaponKind::Firearm || stats_.kind == WeaponKind::Shotgun) {
        carrier_->FlashMuzzle();
        EffectPool::Of(scene).Casing(muzzle - forward * kCasingBehindMuzzle, aim.right());
        // Only the two gun kinds report a shot to the director; a swing, an arrow or a throw makes
        // no report here.
        EnemyDirector::Of(scene).ReportShot(origin);
    }
    if (UsesAmmo()) {
        loadedBullets_ -= 1;
        // The bullet is spent before the rules are told, so they see the new count. The clip is
        // checked again afterwards, so bullets they add in ShotFired can spare the reload.
        carrier_->Rules().ShotFired(*this);
        if (loadedBullets_ < 1 && reserveAmmo_ > 0) Reload();
    }
    return true;
}

void Weapon::PlaySound(const std::string& clip) const {
    // A carrier without an audio source stays silent; the shot itself does not depend on it.
    if (auto* audio = carrier_->GetComponent<engine::AudioSource>(); audio && !clip.empty()) audio->PlayOneShot(clip);
}

}  // namespace fpskit
