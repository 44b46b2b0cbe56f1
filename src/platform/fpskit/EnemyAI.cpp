#include "platform/fpskit/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/fpskit/BodyPart.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/fpskit/GameRules.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/SpawnerPoint.h"

namespace fpskit {

namespace {

constexpr float kSoldierEyeHeight = 1.6f;
constexpr float kGravity = 18.0f;
// Sight is checked a few times a second, not every frame: 500 soldiers stay cheap.
constexpr float kSightInterval = 0.2f;
constexpr float kRepathInterval = 1.0f;
constexpr float kAttackRange = 22.0f;
constexpr float kCloseEnough = 7.0f;
constexpr float kWaypointReach = 0.6f;
constexpr float kTurnDegreesPerSecond = 240.0f;
constexpr float kWatchSweepDegrees = 50.0f;
constexpr float kGiveUpSeconds = 8.0f;
constexpr float kLoseSightSeconds = 1.0f;
constexpr float kPatrolRadius = 6.0f;
constexpr float kStepInterval = 0.55f;
constexpr float kFallImpulse = 120.0f;

float YawTowards(engine::Vec3 from, engine::Vec3 to) { return glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); }

// Read from the forward vector: Euler angles of a half-turn may come back as a flip about x and z.
float YawOf(const engine::Transform& transform) {
    const engine::Vec3 ahead = transform.forward();
    return glm::degrees(std::atan2(ahead.x, ahead.z));
}

float AngleDifference(float a, float b) {
    float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return d;
}

}  // namespace

void EnemyAI::Awake() {
    controller_ = GetComponent<engine::CharacterController>();
    home_ = transform().position();
    homeYaw_ = YawOf(transform());
    // Staggered, so a crowd does not look all in the same frame.
    sightClock_ = engine::Random::Range(0.0f, kSightInterval);
}

void EnemyAI::OnEnable() {
    if (!IsDead()) EnemyDirector::Of(gameObject().scene()).Register(*this);
}

void EnemyAI::OnDisable() { EnemyDirector::Of(gameObject().scene()).Unregister(*this); }

void EnemyAI::Start() {
    if (!started_) StartAI();
}

void EnemyAI::StartAI() {
    if (IsDead()) return;
    started_ = true;
    home_ = transform().position();
    homeYaw_ = YawOf(transform());
    patrolIndex_ = 0;
    path_.clear();
    if (spawnerPoint && !registered_) {
        spawnerPoint->Track(*this);
        registered_ = true;
    }
    if (huntPlayer) {
        state_ = State::Hunt;
        if (PlayerCharacter* player = EnemyDirector::Of(gameObject().scene()).Player()) lastKnown_ = player->transform().position();
        else lastKnown_ = home_;
    } else if (patrol) {
        state_ = State::Patrol;
    } else if (standWatch) {
        state_ = State::Watch;
    } else {
        state_ = State::Idle;
    }
}

void EnemyAI::Update() {
    if (IsDead()) return;
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    Think(dt);
    // Falling, when nothing else moved the soldier this frame.
    if (controller_ && !controller_->isGrounded() && state_ != State::Hunt && state_ != State::Patrol) {
        verticalSpeed_ -= kGravity * dt;
        controller_->Move(engine::Vec3(0, verticalSpeed_ * dt, 0));
        if (controller_->isGrounded()) verticalSpeed_ = 0;
    }
}

void EnemyAI::Think(float dt) {
    EnemyDirector& director = EnemyDirector::Of(gameObject().scene());
    PlayerCharacter* player = director.Player();
    const engine::Vec3 position = transform().position();
    const engine::Vec3 eye = position + engine::Vec3(0, kSoldierEyeHeight, 0);
    const bool playerAlive = player && !player->IsDead();
    const engine::Vec3 target = playerAlive ? player->Eyes().position() - engine::Vec3(0, 0.35f, 0) : engine::Vec3(0);

    sightClock_ -= dt;
    if (sightClock_ <= 0) {
        sightClock_ = kSightInterval;
        seesPlayer_ = playerAlive && SeesPlayer(eye, target);
    }
    if (!playerAlive) seesPlayer_ = false;
    if (seesPlayer_) lastKnown_ = player->transform().position();
    fireCoolDown_ = std::max(fireCoolDown_ - dt, 0.0f);

    switch (state_) {
        case State::Idle:
            if (seesPlayer_) Notice(lastKnown_);
            break;
        case State::Watch:
            if (seesPlayer_) {
                Notice(lastKnown_);
                break;
            }
            transform().rotation(engine::EulerDegrees(0, homeYaw_ + kWatchSweepDegrees * std::sin(static_cast<float>(engine::Time::time()) * 0.6f), 0));
            break;
        case State::Patrol: {
            if (seesPlayer_) {
                Notice(lastKnown_);
                break;
            }
            const size_t count = patrolPoints.empty() ? 4 : patrolPoints.size();
            const float angle = static_cast<float>(patrolIndex_) * 6.2831853f / static_cast<float>(count);
            const engine::Vec3 point = patrolPoints.empty() ? home_ + engine::Vec3(std::sin(angle), 0, std::cos(angle)) * kPatrolRadius
                                                            : patrolPoints[patrolIndex_ % count];
            const engine::Vec3 flat(point.x - position.x, 0, point.z - position.z);
            if (glm::length(flat) < kWaypointReach) patrolIndex_ = (patrolIndex_ + 1) % count;
            else MoveTowards(point, kWalkSpeed, dt);
            break;
        }
        case State::Alert:
            FaceTowards(lastKnown_, dt);
            alertLeft_ -= dt;
            if (alertLeft_ <= 0) {
                state_ = seesPlayer_ ? State::Attack : State::Hunt;
                path_.clear();
            }
            break;
        case State::Hunt: {
            if (!playerAlive) {
                state_ = standWatch ? State::Watch : State::Idle;
                break;
            }
            const float distance = glm::distance(position, player->transform().position());
            if (seesPlayer_ && distance < kAttackRange) {
                state_ = State::Attack;
                lostSightFor_ = 0;
                break;
            }
            // Hunters sent for the player always know where the player is; others go where they heard it.
            if (huntPlayer) lastKnown_ = player->transform().position();
            repathClock_ -= dt;
            if (path_.empty() || repathClock_ <= 0) {
                repathClock_ = kRepathInterval;
                path_ = director.Grid().FindPath(position, lastKnown_);
                pathIndex_ = path_.size() > 1 ? 1 : 0;
            }
            FollowPath(kRunSpeed, dt);
            const engine::Vec3 flat(lastKnown_.x - position.x, 0, lastKnown_.z - position.z);
            if (!huntPlayer && glm::length(flat) < kWaypointReach * 2) {
                lostSightFor_ += dt;
                if (lostSightFor_ > kGiveUpSeconds) {
                    state_ = patrol ? State::Patrol : (standWatch ? State::Watch : State::Idle);
                    lostSightFor_ = 0;
                }
            }
            break;
        }
        case State::Attack: {
            if (!playerAlive) {
                state_ = standWatch ? State::Watch : State::Idle;
                break;
            }
            FaceTowards(player->transform().position(), dt);
            const float distance = glm::distance(position, player->transform().position());
            lostSightFor_ = seesPlayer_ ? 0 : lostSightFor_ + dt;
            if (lostSightFor_ > kLoseSightSeconds || distance > kAttackRange * 1.2f) {
                state_ = State::Hunt;
                path_.clear();
                break;
            }
            // Close in a little while shooting, so nobody camps at the edge of sight.
            if (distance > kCloseEnough) {
                const engine::Vec3 towards = position + glm::normalize(engine::Vec3(lastKnown_.x - position.x, 0, lastKnown_.z - position.z));
                if (director.Grid().Walkable(towards)) MoveTowards(towards, kWalkSpeed * 0.5f, dt);
            }
            if (seesPlayer_ && fireCoolDown_ <= 0) FireAtPlayer(eye, target);
            break;
        }
        case State::Dead: break;
    }
}

bool EnemyAI::SeesPlayer(engine::Vec3 eye, engine::Vec3 target) {
    const engine::Vec3 to = target - eye;
    const float distance = glm::length(to);
    if (distance > kSightRange || distance < 1e-3f) return false;
    // Alerted soldiers look all around; calm ones only ahead.
    const bool alerted = state_ == State::Hunt || state_ == State::Attack || state_ == State::Alert;
    if (!alerted) {
        const engine::Vec3 ahead = transform().forward();
        if (glm::dot(glm::normalize(engine::Vec3(to.x, 0, to.z)), glm::normalize(engine::Vec3(ahead.x, 0, ahead.z))) <
            std::cos(glm::radians(kSightHalfAngle))) {
            return false;
        }
    }
    engine::RaycastHit hit;
    engine::RaycastOptions options;
    options.maxDistance = distance + 1;
    options.ignore = &gameObject();
    if (!gameObject().scene().System<engine::PhysicsWorld>().Raycast(eye, to, hit, options)) return false;
    return hit.gameObject && hit.gameObject->GetComponentInParent<PlayerCharacter>() != nullptr;
}

void EnemyAI::Notice(engine::Vec3 where) {
    if (IsDead() || state_ == State::Attack || state_ == State::Alert) return;
    lastKnown_ = where;
    state_ = State::Alert;
    alertLeft_ = EnemyDirector::Of(gameObject().scene()).ReactionSeconds();
    path_.clear();
    lostSightFor_ = 0;
}

void EnemyAI::HearShot(engine::Vec3 where) {
    if (IsDead() || state_ == State::Attack) return;
    if (state_ == State::Hunt) {
        lastKnown_ = where;
        return;
    }
    Notice(where);
}

void EnemyAI::FaceTowards(engine::Vec3 target, float dt) {
    const engine::Vec3 position = transform().position();
    if (std::abs(target.x - position.x) + std::abs(target.z - position.z) < 1e-3f) return;
    const float current = YawOf(transform());
    const float wanted = YawTowards(position, target);
    const float diff = AngleDifference(current, wanted);
    const float turn = std::clamp(diff, -kTurnDegreesPerSecond * dt, kTurnDegreesPerSecond * dt);
    transform().rotation(engine::EulerDegrees(0, current + turn, 0));
}

void EnemyAI::MoveTowards(engine::Vec3 target, float speed, float dt) {
    const engine::Vec3 position = transform().position();
    engine::Vec3 flat(target.x - position.x, 0, target.z - position.z);
    const float length = glm::length(flat);
    FaceTowards(target, dt);
    const engine::Vec3 step = length > 1e-4f ? flat / length * std::min(speed * dt, length) : engine::Vec3(0);
    if (!controller_) {
        transform().position(position + step);
        return;
    }
    verticalSpeed_ = controller_->isGrounded() ? -1.0f : verticalSpeed_ - kGravity * dt;
    controller_->Move(step + engine::Vec3(0, verticalSpeed_ * dt, 0));
    stepClock_ -= dt;
    if (stepClock_ <= 0 && length > 1e-3f) {
        stepClock_ = kStepInterval;
        if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot("footstep", 0.3f);
    }
}

void EnemyAI::FollowPath(float speed, float dt) {
    if (path_.empty()) {
        FaceTowards(lastKnown_, dt);
        return;
    }
    const engine::Vec3 position = transform().position();
    while (pathIndex_ < path_.size()) {
        const engine::Vec3 point = path_[pathIndex_];
        if (glm::length(engine::Vec3(point.x - position.x, 0, point.z - position.z)) > kWaypointReach) break;
        ++pathIndex_;
    }
    if (pathIndex_ >= path_.size()) {
        FaceTowards(lastKnown_, dt);
        return;
    }
    MoveTowards(path_[pathIndex_], speed, dt);
}

void EnemyAI::FireAtPlayer(engine::Vec3 eye, engine::Vec3 target) {
    EnemyDirector& director = EnemyDirector::Of(gameObject().scene());
    fireCoolDown_ = director.ShotInterval() * engine::Random::Range(0.85f, 1.15f);
    const float spread = director.AimSpreadDegrees();
    const engine::Vec3 aim = glm::normalize(target - eye);
    const engine::Vec3 direction =
        glm::normalize(engine::EulerDegrees(engine::Random::Range(-spread, spread), engine::Random::Range(-spread, spread), 0) * aim);
    const engine::Vec3 shot = direction;
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot("shot_rifle", 0.7f);
    if (engine::Transform* flash = transform().Find("Rifle/MuzzleFlash")) {
        if (auto* look = flash->gameObject().GetComponent<engine::MeshRenderer>()) look->Flash();
    }
    engine::RaycastHit hit;
    engine::RaycastOptions options;
    options.maxDistance = kSightRange * 1.5f;
    options.ignore = &gameObject();
    if (!gameObject().scene().System<engine::PhysicsWorld>().Raycast(eye, shot, hit, options) || !hit.gameObject) return;
    if (PlayerCharacter* player = hit.gameObject->GetComponentInParent<PlayerCharacter>()) player->Damage(director.ShotDamage(), eye);
}

void EnemyAI::TakeHit(BodyPart& part, float damage, bool byPlayer, engine::Vec3 direction) {
    if (IsDead()) return;
    headShot_ = byPlayer && part.IsHead();
    TakeDamage(damage * part.damageMultiplier, direction);
}

void EnemyAI::TakeDamage(float damage, engine::Vec3 direction) {
    if (IsDead() || !std::isfinite(damage) || damage <= 0) return;
    hitPoints_ -= damage;
    if (hitPoints_ <= 0) {
        Die(direction);
        return;
    }
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot("hit", 0.6f);
    // Being shot gives the shooter away.
    if (PlayerCharacter* player = EnemyDirector::Of(gameObject().scene()).Player()) Notice(player->transform().position());
}

void EnemyAI::Kill(bool headShot) {
    if (IsDead()) return;
    headShot_ = headShot;
    hitPoints_ = 0;
    Die(engine::Vec3(0));
}

void EnemyAI::Die(engine::Vec3 direction) {
    if (IsDead()) return;
    state_ = State::Dead;
    engine::Scene& scene = gameObject().scene();
    EnemyDirector::Of(scene).Unregister(*this);
    if (spawnerPoint) spawnerPoint->EnemyDied(*this);
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot("enemy_death");
    // Shots pass through the fallen: the parts stop being targets.
    for (BodyPart* part : gameObject().GetComponentsInChildren<BodyPart>()) {
        if (auto* collider = part->GetComponent<engine::Collider>()) collider->enabled(false);
    }
    FindRules(scene).EnemyDied(*this, headShot_);
    if (deathVariant == DeathVariant::RagDoll && controller_) {
        // The walking capsule becomes a loose body that topples the way the hit pushed it.
        auto& body = gameObject().AddComponent<engine::Rigidbody>();
        body.mass = 70;
        body.bounciness = 0.05f;
        engine::Vec3 push = glm::length(direction) > 1e-4f ? glm::normalize(direction) : -transform().forward();
        push.y = 0.2f;
        body.AddImpulseAtPosition(push * kFallImpulse, transform().position() + engine::Vec3(0, 1.5f, 0));
    } else {
        if (controller_) controller_->enabled(false);
        transform().rotation(transform().rotation() * engine::EulerDegrees(-85, 0, 0));
        transform().position(transform().position() + engine::Vec3(0, 0.25f, 0));
    }
    engine::Destroy(gameObject(), kCorpseSeconds);
}

}  // namespace fpskit
