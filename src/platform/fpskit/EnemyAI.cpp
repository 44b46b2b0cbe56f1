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
#include "platform/fpskit/EffectPool.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/fpskit/GameRules.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/SpawnerPoint.h"

namespace fpskit {

namespace {

constexpr float kSoldierEyeHeight = 1.6f;
// A soldier crouched behind a crate or a low wall is hidden below this height.
constexpr float kCoverHeight = 0.9f;
constexpr float kGravity = 18.0f;
// Sight is checked a few times a second, not every frame: 500 soldiers stay cheap.
constexpr float kSightInterval = 0.2f;
constexpr float kWaypointReach = 0.6f;
constexpr float kTurnDegreesPerSecond = 240.0f;
// A flinch turns the soldier to the shooter this many times faster than a walk.
constexpr float kFlinchTurnBoost = 3.0f;
constexpr float kWatchSweepDegrees = 50.0f;
constexpr float kLoseSightSeconds = 1.0f;
// Stepping out of cover to peek takes longer than a glance away.
constexpr float kPeekSeconds = 2.5f;
constexpr float kPatrolRadius = 6.0f;
constexpr float kStepInterval = 0.55f;
constexpr float kFallImpulse = 120.0f;
// A plan is refreshed this often even when the target keeps to its cell.
constexpr float kPlanRefreshSeconds = 3.0f;
// A plan that ran out (the player is up where nobody can walk) is made again this long after.
constexpr float kPlanAgainAtEnd = 0.5f;
// Less than this much ground gained in a second while walking a plan means stuck: plan again.
constexpr float kStuckDistance = 0.3f;
// Soldiers closer than this to one another step apart.
constexpr float kSpacing = 3.0f;
constexpr float kSeparationWeight = 0.8f;
// Sidesteps while fighting in the open change direction every so often.
constexpr float kStrafeSecondsLow = 0.8f, kStrafeSecondsHigh = 1.8f;
constexpr float kStrafeWeight = 0.6f;
// Bursts between trips to cover: longer from harder soldiers.
constexpr int kBurstEasy = 3, kBurstHard = 5;
// Seconds crouched in cover before peeking again: shorter from harder soldiers.
constexpr float kCoverSecondsEasy = 2.4f, kCoverSecondsHard = 1.2f;
// How far a soldier looks for cover, and how long it may take to get there.
constexpr float kCoverNear = 0.0f, kCoverFar = 8.0f;
constexpr float kRetreatNear = 6.0f, kRetreatFar = 14.0f;
constexpr float kCoverRunSeconds = 4.0f;
constexpr float kRetreatSeconds = 4.0f;
// Sight lines tested per cover search, nearest places first.
constexpr int kCoverChecks = 8;
// A place to fall back to is at least this much farther from the player.
constexpr float kRetreatGain = 3.0f;
// Flankers fan out this far to the side of the straight line, at this distance from the player.
constexpr float kFlankDegreesPerSlot = 35.0f, kFlankMaxDegrees = 105.0f;
constexpr float kFlankDistance = 12.0f;
constexpr float kFlankFrom = 18.0f;

float YawTowards(engine::Vec3 from, engine::Vec3 to) { return glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); }

// Read from the forward vector: Euler angles of a half-turn may come back as a flip about x and z.
float YawOf(const engine::Transform& transform) {
    const engine::Vec3 ahead = transform.forward();
    return glm::degrees(std::atan2(ahead.x, ahead.z));
}

float AngleDifference(float a, float b) { return std::fmod(b - a + 540.0f, 360.0f) - 180.0f; }

engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

engine::Vec3 FlatDirection(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 flat = Flat(to - from);
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : engine::Vec3(0, 0, 1);
}

engine::Vec3 Turned(engine::Vec3 direction, float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {direction.x * c + direction.z * s, 0, -direction.x * s + direction.z * c};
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
    if (spawnerPoint && !registered_) {
        spawnerPoint->Track(*this);
        registered_ = true;
    }
    if (huntPlayer) {
        PlayerCharacter* player = EnemyDirector::Of(gameObject().scene()).Player();
        lastKnown_ = player ? player->transform().position() : home_;
    }
    Enter(huntPlayer ? State::Hunt : Calm());
}

void EnemyAI::Update() {
    if (IsDead()) return;
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    moved_ = false;
    Think(dt);
    // Falling, when nothing else moved the soldier this frame.
    if (controller_ && !moved_ && !controller_->isGrounded()) {
        verticalSpeed_ -= kGravity * dt;
        controller_->Move(engine::Vec3(0, verticalSpeed_ * dt, 0));
        if (controller_->isGrounded()) verticalSpeed_ = 0;
    }
}

void EnemyAI::Think(float dt) {
    EnemyDirector& director = EnemyDirector::Of(gameObject().scene());
    PlayerCharacter* player = director.Player();
    const engine::Vec3 position = transform().position();
    const bool playerAlive = player && !player->IsDead();
    const engine::Vec3 target = playerAlive ? player->Eyes().position() - engine::Vec3(0, 0.35f, 0) : engine::Vec3(0);
    const float distance = playerAlive ? glm::distance(position, player->transform().position()) : 1e9f;
    const Situation now{director, player, playerAlive, position, position + engine::Vec3(0, kSoldierEyeHeight, 0), target, distance, dt};
    Sense(now);
    stateClock_ += dt;
    planAge_ += dt;
    if (flinchLeft_ > 0) {
        // A hit stops the soldier for a moment while it turns to the shooter.
        flinchLeft_ -= dt;
        if (playerAlive) FaceTowards(player->transform().position(), dt, kFlinchTurnBoost);
        return;
    }
    State next = state_;
    switch (state_) {
        case State::Idle: next = Idle(now); break;
        case State::Watch: next = Watch(now); break;
        case State::Patrol: next = Patrol(now); break;
        case State::Alert: next = Alert(now); break;
        case State::Hunt: next = Hunt(now); break;
        case State::Search: next = Search(now); break;
        case State::Attack: next = Attack(now); break;
        case State::Cover: next = Cover(now); break;
        case State::Retreat: next = Retreat(now); break;
        case State::Dead: return;
    }
    if (next != state_) Enter(next);
}

void EnemyAI::Sense(const Situation& now) {
    sightClock_ -= now.dt;
    if (sightClock_ <= 0) {
        sightClock_ = kSightInterval;
        seesPlayer_ = now.playerAlive && SeesPlayer(now.eye, now.target);
        separation_ = IsFighting() || state_ == State::Hunt ? now.director.Separation(*this, kSpacing) : engine::Vec3(0);
    }
    if (!now.playerAlive) seesPlayer_ = false;
    if (seesPlayer_) lastKnown_ = now.player->transform().position();
    fireCoolDown_ = std::max(fireCoolDown_ - now.dt, 0.0f);
}

// The transitions: entering a state sets up what it needs.
void EnemyAI::Enter(State next) {
    const State previous = state_;
    state_ = next;
    stateClock_ = 0;
    lostSightFor_ = 0;
    planWanted_ = true;
    EnemyDirector& director = EnemyDirector::Of(gameObject().scene());
    switch (next) {
        case State::Alert: path_.clear(); break;
        case State::Attack:
            shotsThisBurst_ = 0;
            burstLength_ = static_cast<int>(std::lround(director.ByDifficulty(kBurstEasy, kBurstHard))) + engine::Random::Range(0, 2);
            // Coming out of cover: step back to where the player could be seen from.
            peeking_ = previous == State::Cover || previous == State::Retreat;
            break;
        case State::Cover:
        case State::Retreat:
            coverSought_ = false;
            coverReached_ = false;
            coverLeft_ = kCoverSecondsEasy;
            peekPoint_ = transform().position();
            if (next == State::Retreat) retreated_ = true;
            break;
        default: break;
    }
}

// Where a soldier goes when the fight is over: back to its own duty.
EnemyAI::State EnemyAI::Calm() const {
    if (patrol) return State::Patrol;
    if (standWatch) return State::Watch;
    return State::Idle;
}

// Where a fighting soldier goes when the player slips out of sight.
EnemyAI::State EnemyAI::Reposition() const { return huntPlayer ? State::Hunt : State::Search; }

EnemyAI::State EnemyAI::Idle(const Situation&) { return seesPlayer_ ? State::Alert : State::Idle; }

EnemyAI::State EnemyAI::Watch(const Situation&) {
    if (seesPlayer_) return State::Alert;
    transform().rotation(engine::EulerDegrees(0, homeYaw_ + kWatchSweepDegrees * std::sin(static_cast<float>(engine::Time::time()) * 0.6f), 0));
    return State::Watch;
}

EnemyAI::State EnemyAI::Patrol(const Situation& now) {
    if (seesPlayer_) return State::Alert;
    const size_t count = patrolPoints.empty() ? 4 : patrolPoints.size();
    const float angle = static_cast<float>(patrolIndex_) * 6.2831853f / static_cast<float>(count);
    const engine::Vec3 point = patrolPoints.empty() ? home_ + engine::Vec3(std::sin(angle), 0, std::cos(angle)) * kPatrolRadius
                                                    : patrolPoints[patrolIndex_ % count];
    if (glm::length(Flat(point - now.position)) < kWaypointReach) patrolIndex_ = (patrolIndex_ + 1) % count;
    else MoveTowards(point, kWalkSpeed, now.dt);
    return State::Patrol;
}

EnemyAI::State EnemyAI::Alert(const Situation& now) {
    FaceTowards(lastKnown_, now.dt);
    if (stateClock_ < now.director.ReactionSeconds()) return State::Alert;
    if (seesPlayer_ && now.distance < kAttackRange) return State::Attack;
    return huntPlayer ? State::Hunt : State::Search;
}

EnemyAI::State EnemyAI::Hunt(const Situation& now) {
    if (!now.playerAlive) return Calm();
    if (seesPlayer_ && now.distance < kAttackRange) return State::Attack;
    // Hunters always know where the player is; they come from their own side to where the player last
    // stood on open ground (a player squeezed into a corner or up on a crate is reached from there).
    lastKnown_ = now.player->transform().position();
    PlanTowards(now, now.director.PlayerGround(), true);
    if (!FollowPath(kRunSpeed, now.dt)) {
        // At the end of the way without a sight of the player: the last steps straight at them.
        MoveTowards(lastKnown_, kWalkSpeed, now.dt);
        if (planAge_ > kPlanAgainAtEnd) planWanted_ = true;
    }
    return State::Hunt;
}

EnemyAI::State EnemyAI::Search(const Situation& now) {
    if (!now.playerAlive) return Calm();
    if (seesPlayer_) return now.distance < kAttackRange ? State::Attack : State::Search;
    PlanTowards(now, lastKnown_, false);
    const bool walking = FollowPath(kRunSpeed, now.dt);
    if (!walking || glm::length(Flat(lastKnown_ - now.position)) < kWaypointReach * 2) {
        // Where the player was: look around, then give up.
        lostSightFor_ += now.dt;
        transform().rotation(engine::EulerDegrees(0, YawOf(transform()) + kTurnDegreesPerSecond * 0.25f * now.dt, 0));
        if (lostSightFor_ > kGiveUpSeconds) return Calm();
    }
    return State::Search;
}

EnemyAI::State EnemyAI::Attack(const Situation& now) {
    if (!now.playerAlive) return Calm();
    FaceTowards(now.player->transform().position(), now.dt);
    lostSightFor_ = seesPlayer_ ? 0 : lostSightFor_ + now.dt;
    if (seesPlayer_) peeking_ = false;
    if (lostSightFor_ > (peeking_ ? kPeekSeconds : kLoseSightSeconds) || now.distance > kAttackRange * 1.2f) return Reposition();
    if (hitPoints_ < kRetreatHitPoints && !retreated_) return State::Retreat;
    if (shotsThisBurst_ >= burstLength_ && fireCoolDown_ > 0) return State::Cover;
    if (peeking_) MoveTowards(peekPoint_, kWalkSpeed, now.dt);
    else HoldDistance(now);
    if (seesPlayer_ && fireCoolDown_ <= 0) FireAtPlayer(now);
    return State::Attack;
}

EnemyAI::State EnemyAI::Cover(const Situation& now) {
    if (!now.playerAlive) return Calm();
    if (!coverSought_) {
        // Looking for cover costs a plan; without one to spare this frame the soldier waits a frame.
        if (!now.director.TakePlan()) return State::Cover;
        coverSought_ = true;
        const auto cover = FindCover(now, kCoverNear, kCoverFar, false);
        // Nothing to hide behind: keep fighting in the open, stepping the other way.
        if (!cover) {
            strafeSide_ = -strafeSide_;
            return State::Attack;
        }
        coverPoint_ = *cover;
        path_ = now.director.Grid().FindPath(now.position, coverPoint_);
        pathIndex_ = path_.size() > 1 ? 1 : 0;
    }
    if (!coverReached_) {
        coverReached_ = !FollowPath(kRunSpeed, now.dt) || glm::length(Flat(coverPoint_ - now.position)) < kWaypointReach;
        if (!coverReached_ && stateClock_ > kCoverRunSeconds) coverReached_ = true;
        if (coverReached_) stateClock_ = 0;
        return State::Cover;
    }
    FaceTowards(now.player->transform().position(), now.dt);
    const float wait = now.director.ByDifficulty(kCoverSecondsEasy, kCoverSecondsHard);
    coverLeft_ = wait - stateClock_;
    return stateClock_ > wait ? State::Attack : State::Cover;
}

EnemyAI::State EnemyAI::Retreat(const Situation& now) {
    if (!now.playerAlive) return Calm();
    if (!coverSought_) {
        if (!now.director.TakePlan()) return State::Retreat;
        coverSought_ = true;
        const auto refuge = FindCover(now, kRetreatNear, kRetreatFar, true);
        coverPoint_ = refuge ? *refuge : now.position + FlatDirection(now.player->transform().position(), now.position) * kRetreatNear;
        path_ = now.director.Grid().FindPath(now.position, coverPoint_);
        pathIndex_ = path_.size() > 1 ? 1 : 0;
    }
    if (!coverReached_) {
        coverReached_ = !FollowPath(kRunSpeed, now.dt) || stateClock_ > kRetreatSeconds;
        return State::Retreat;
    }
    // Back at a safe distance: turn, and fire at a player who follows.
    FaceTowards(now.player->transform().position(), now.dt);
    if (seesPlayer_ && fireCoolDown_ <= 0) FireAtPlayer(now);
    return stateClock_ > kRetreatSeconds * 2 ? (seesPlayer_ ? State::Attack : Reposition()) : State::Retreat;
}

bool EnemyAI::SeesPlayer(engine::Vec3 eye, engine::Vec3 target) {
    const engine::Vec3 to = target - eye;
    const float distance = glm::length(to);
    if (distance > kSightRange || distance < 1e-3f) return false;
    // Alerted soldiers look all around; calm ones only ahead.
    const bool alerted = state_ != State::Idle && state_ != State::Watch && state_ != State::Patrol;
    if (!alerted) {
        const engine::Vec3 ahead = transform().forward();
        if (glm::dot(glm::normalize(Flat(to)), glm::normalize(Flat(ahead))) < std::cos(glm::radians(kSightHalfAngle))) return false;
    }
    return SeesFrom(eye, target);
}

bool EnemyAI::SeesFrom(engine::Vec3 eye, engine::Vec3 target) const {
    const engine::Vec3 to = target - eye;
    engine::RaycastHit hit;
    engine::RaycastOptions options;
    options.maxDistance = glm::length(to) + 1;
    options.ignore = &gameObject();
    if (!gameObject().scene().System<engine::PhysicsWorld>().Raycast(eye, to, hit, options)) return false;
    return hit.gameObject && hit.gameObject->GetComponentInParent<PlayerCharacter>() != nullptr;
}

void EnemyAI::Notice(engine::Vec3 where) {
    if (IsDead() || IsFighting() || state_ == State::Alert) return;
    lastKnown_ = where;
    Enter(State::Alert);
}

void EnemyAI::HearShot(engine::Vec3 where) {
    if (IsDead() || IsFighting()) return;
    if (state_ == State::Hunt || state_ == State::Search) {
        lastKnown_ = where;
        return;
    }
    Notice(where);
}

void EnemyAI::FaceTowards(engine::Vec3 target, float dt, float rate) {
    const engine::Vec3 position = transform().position();
    if (std::abs(target.x - position.x) + std::abs(target.z - position.z) < 1e-3f) return;
    const float current = YawOf(transform());
    const float diff = AngleDifference(current, YawTowards(position, target));
    const float step = kTurnDegreesPerSecond * rate * dt;
    transform().rotation(engine::EulerDegrees(0, current + std::clamp(diff, -step, step), 0));
}

void EnemyAI::MoveTowards(engine::Vec3 target, float speed, float dt) {
    const engine::Vec3 position = transform().position();
    const engine::Vec3 flat = Flat(target - position);
    const float length = glm::length(flat);
    // Fighting soldiers keep their eyes on the player while they step; others look where they go.
    if (!IsFighting()) FaceTowards(target, dt);
    const engine::Vec3 step = length > 1e-4f ? flat / length * std::min(speed * dt, length) : engine::Vec3(0);
    moved_ = true;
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

void EnemyAI::PlanTowards(const Situation& now, engine::Vec3 target, bool flank) {
    EnemyDirector& director = now.director;
    const NavGrid& grid = director.Grid();
    const int goalCell = grid.CellIndex(target);
    // Plans are made when the target changes cell, the plan ran out or went stale, or the soldier is stuck.
    progressClock_ += engine::Time::deltaTime();
    bool stuck = false;
    if (progressClock_ >= 1.0f) {
        stuck = !path_.empty() && glm::length(Flat(transform().position() - progressMark_)) < kStuckDistance;
        progressMark_ = transform().position();
        progressClock_ = 0;
    }
    const bool due = planWanted_ || stuck || path_.empty() || goalCell != plannedForCell_ || planAge_ > kPlanRefreshSeconds;
    if (!due || !director.TakePlan()) return;
    path_ = grid.FindPath(transform().position(), flank ? FlankGoal(now, target) : target);
    pathIndex_ = path_.size() > 1 ? 1 : 0;
    plannedForCell_ = goalCell;
    planAge_ = 0;
    planWanted_ = false;
    // Stuck against something the grid does not know (another soldier): a step aside first.
    if (stuck && !path_.empty()) {
        const engine::Vec3 aside = transform().position() + Turned(FlatDirection(transform().position(), path_.back()), 90 * strafeSide_);
        path_.insert(path_.begin() + static_cast<std::ptrdiff_t>(pathIndex_), aside);
        strafeSide_ = -strafeSide_;
    }
}

bool EnemyAI::FollowPath(float speed, float dt) {
    const engine::Vec3 position = transform().position();
    while (pathIndex_ < path_.size() && glm::length(Flat(path_[pathIndex_] - position)) <= kWaypointReach) ++pathIndex_;
    if (pathIndex_ >= path_.size()) {
        FaceTowards(lastKnown_, dt);
        return false;
    }
    // Others close by push the way aside a little, so a squad does not walk in single file.
    const engine::Vec3 waypoint = path_[pathIndex_] + separation_ * kSeparationWeight;
    MoveTowards(waypoint, speed, dt);
    return true;
}

// In the open: keep the player within the band, sidestep, and keep off the others.
void EnemyAI::HoldDistance(const Situation& now) {
    const engine::Vec3 towards = FlatDirection(now.position, now.player->transform().position());
    strafeClock_ -= now.dt;
    if (strafeClock_ <= 0) {
        strafeClock_ = engine::Random::Range(kStrafeSecondsLow, kStrafeSecondsHigh);
        strafeSide_ = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    }
    float closing = 0;
    if (now.distance > kHoldFar) closing = 1;
    else if (now.distance < kHoldNear) closing = -1;
    engine::Vec3 wish = towards * closing + Turned(towards, 90) * strafeSide_ * kStrafeWeight;
    // Keeping apart comes first: neither the band nor a sidestep walks a soldier into the one beside him.
    if (const float apart = glm::length(separation_); apart > 1e-3f) {
        const engine::Vec3 away = separation_ / apart;
        wish -= away * std::min(glm::dot(wish, away), 0.0f);
    }
    wish += separation_;
    if (glm::length(wish) < 1e-3f) return;
    wish = glm::normalize(wish);
    const NavGrid& grid = now.director.Grid();
    const engine::Vec3 ahead = now.position + wish;
    if (!grid.Walkable(ahead)) {
        strafeSide_ = -strafeSide_;
        return;
    }
    MoveTowards(ahead, kWalkSpeed * 0.6f, now.dt);
}

engine::Vec3 EnemyAI::FlankGoal(const Situation& now, engine::Vec3 player) const {
    // Close in, everybody goes for the player; from afar the others swing out to the sides first.
    if (now.distance < kFlankFrom) return player;
    const int slot = now.director.FlankSlot(*this);
    if (slot == 0) return player;
    // Slots 1, 2, 3, 4 ... fan out right, left, further right, further left.
    const float side = slot % 2 == 1 ? 1.0f : -1.0f;
    const float degrees = std::min(kFlankDegreesPerSlot * static_cast<float>((slot + 1) / 2), kFlankMaxDegrees) * side;
    const engine::Vec3 out = Turned(FlatDirection(player, now.position), degrees);
    const engine::Vec3 goal = player + out * kFlankDistance;
    return now.director.Grid().Walkable(goal) ? goal : player;
}

// A place behind an obstacle from where a crouched soldier cannot be seen by the player: the nearest,
// or when falling back the nearest that is farther from the player than the soldier is now.
std::optional<engine::Vec3> EnemyAI::FindCover(const Situation& now, float nearest, float farthest, bool awayFromPlayer) const {
    const engine::Vec3 player = now.target;
    int checks = 0;
    for (const engine::Vec3& spot : now.director.Grid().CoverSpots(now.position, farthest, player)) {
        const float fromSelf = glm::length(Flat(spot - now.position));
        const float fromPlayer = glm::length(Flat(spot - player));
        if (fromSelf < nearest) continue;
        if (awayFromPlayer ? fromPlayer < now.distance + kRetreatGain : fromPlayer < kHoldNear * 0.5f) continue;
        if (++checks > kCoverChecks) break;
        if (!SeesFrom(spot + engine::Vec3(0, kCoverHeight, 0), player)) return spot;
    }
    return std::nullopt;
}

void EnemyAI::FireAtPlayer(const Situation& now) {
    EnemyDirector& director = now.director;
    fireCoolDown_ = director.ShotInterval() * engine::Random::Range(0.85f, 1.15f);
    ++shotsThisBurst_;
    const float spread = director.AimSpreadDegrees();
    const engine::Vec3 aim = glm::normalize(now.target - now.eye);
    const engine::Vec3 shot =
        glm::normalize(engine::EulerDegrees(engine::Random::Range(-spread, spread), engine::Random::Range(-spread, spread), 0) * aim);
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot("shot_rifle", 0.7f);
    engine::Vec3 muzzle = now.eye;
    if (engine::Transform* flash = transform().Find("Rifle/MuzzleFlash")) {
        if (auto* look = flash->gameObject().GetComponent<engine::MeshRenderer>()) look->Flash();
        muzzle = flash->position();
    }
    engine::RaycastHit hit;
    engine::RaycastOptions options;
    options.maxDistance = kSightRange * 1.5f;
    options.ignore = &gameObject();
    const bool landed = gameObject().scene().System<engine::PhysicsWorld>().Raycast(now.eye, shot, hit, options) && hit.gameObject;
    EffectPool& effects = EffectPool::Of(gameObject().scene());
    effects.Tracer(muzzle, landed ? hit.point : now.eye + shot * options.maxDistance);
    if (!landed) return;
    if (!hit.gameObject->GetComponentInParent<PlayerCharacter>()) effects.Impact(hit.point, hit.normal, false);
    if (PlayerCharacter* player = hit.gameObject->GetComponentInParent<PlayerCharacter>()) player->Damage(director.ShotDamage(), now.eye);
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
    flinchLeft_ = kFlinchSeconds;
    // Being shot gives the shooter away; a soldier in the open under fire heads for cover sooner.
    if (PlayerCharacter* player = EnemyDirector::Of(gameObject().scene()).Player()) {
        lastKnown_ = player->transform().position();
        Notice(lastKnown_);
    }
    if (state_ == State::Attack) shotsThisBurst_ = std::max(shotsThisBurst_, burstLength_ - 1);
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
    flinchLeft_ = 0;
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
        // The body's fall to the ground is the soldier's animation (SoldierAnimator).
        if (controller_) controller_->enabled(false);
    }
    engine::Destroy(gameObject(), kCorpseSeconds);
}

}  // namespace fpskit
