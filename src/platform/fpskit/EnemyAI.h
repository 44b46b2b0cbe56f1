// An enemy soldier's behaviour: patrol, watch, notice, hunt, aim and fire, take damage, die.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace engine {
class CharacterController;
class GameObject;
}  // namespace engine

namespace fpskit {

class BodyPart;
class SpawnerPoint;

// Sits on the enemy's root object (tagged "Flesh", with an engine::CharacterController and BodyPart
// children; see SoldierRig). The switches are read by StartAI, which starts the behaviour at the
// enemy's current place; an enemy whose object becomes active without StartAI starts by itself from
// the switches at its first frame. Enemies see the player within a cone and an unobstructed ray, hear
// the player's shots within the scene's hearing radius, path around obstacles on the scene's nav grid,
// and fire at the player at their rate with a spread that narrows as the scene's difficulty rises.
class EnemyAI final : public engine::Component {
public:
    enum class State { Idle, Patrol, Watch, Alert, Hunt, Attack, Dead };
    enum class DeathVariant { Plain, RagDoll };

    static constexpr float kStartHitPoints = 100;
    static constexpr float kWalkSpeed = 2.2f;
    static constexpr float kRunSpeed = 3.6f;
    static constexpr float kSightRange = 45;
    static constexpr float kSightHalfAngle = 60;
    // Seconds a body lies before its object goes.
    static constexpr float kCorpseSeconds = 6;

    // The spawner point that tracks this enemy (empty when none).
    engine::Ref<SpawnerPoint> spawnerPoint;
    // Walk between `patrolPoints` (or around the start when there are none).
    bool patrol = false;
    // Know where the player is from the start and go for them.
    bool huntPlayer = false;
    // Brought into play by a spawner.
    bool spawned = false;
    // Stand at the start, turning to look around.
    bool standWatch = false;
    std::vector<engine::Vec3> patrolPoints;
    DeathVariant deathVariant = DeathVariant::Plain;
    // The score popup the game shows at this enemy's death (the game's rules use it; the kit does not).
    engine::Template scorePopup;

    float HitPoints() const { return hitPoints_; }
    void HitPoints(float value) { hitPoints_ = value; }
    State CurrentState() const { return state_; }
    bool IsDead() const { return state_ == State::Dead; }
    // The head-shot flag: set by every player's body-part hit, cleared by others' body-part hits.
    bool HeadShot() const { return headShot_; }
    void HeadShot(bool value) { headShot_ = value; }

    // Starts the behaviour from the switches at the current place; registers with `spawnerPoint`.
    void StartAI();
    // Damage through a body part (the part sets the head-shot flag first).
    void TakeHit(BodyPart& part, float damage, bool byPlayer, engine::Vec3 direction);
    // Damage that comes through no body part (explosions): the head-shot flag stays as it was.
    void TakeDamage(float damage, engine::Vec3 direction = engine::Vec3(0));
    // Death now, through the normal path, with the given head-shot flag (the driver's "cheat kill").
    void Kill(bool headShot);
    // A sound of a shot at a place: the enemy turns to hunt when it is within hearing.
    void HearShot(engine::Vec3 where);

    std::string TypeName() const override { return "EnemyAI"; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnEnable() override;

private:
    void Die(engine::Vec3 direction);
    void Think(float deltaTime);
    bool SeesPlayer(engine::Vec3 eye, engine::Vec3 target);
    void MoveTowards(engine::Vec3 target, float speed, float deltaTime);
    void FollowPath(float speed, float deltaTime);
    void FaceTowards(engine::Vec3 target, float deltaTime);
    void FireAtPlayer(engine::Vec3 eye, engine::Vec3 target);
    void Notice(engine::Vec3 where);

    float hitPoints_ = kStartHitPoints;
    State state_ = State::Idle;
    bool started_ = false;
    bool headShot_ = false;
    bool registered_ = false;
    engine::Vec3 home_{0};
    float homeYaw_ = 0;
    size_t patrolIndex_ = 0;
    engine::Vec3 lastKnown_{0};
    float alertLeft_ = 0;
    float fireCoolDown_ = 0;
    float sightClock_ = 0;
    float repathClock_ = 0;
    float lostSightFor_ = 0;
    float verticalSpeed_ = 0;
    float stepClock_ = 0;
    bool seesPlayer_ = false;
    std::vector<engine::Vec3> path_;
    size_t pathIndex_ = 0;
    engine::Ref<engine::CharacterController> controller_;
};

}  // namespace fpskit
