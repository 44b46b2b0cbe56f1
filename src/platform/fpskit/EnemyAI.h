// An enemy soldier's behaviour: patrol, watch, notice, hunt, fight from cover, fall back, search, die.
#pragma once

#include <cstdint>
#include <optional>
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
class EnemyDirector;
class PlayerCharacter;
class SpawnerPoint;

// Sits on the enemy's root object (tagged "Flesh", with an engine::CharacterController and BodyPart
// children; see SoldierRig). The switches are read by StartAI, which starts the behaviour at the
// enemy's current place; an enemy whose object becomes active without StartAI starts by itself from
// the switches at its first frame. Enemies see the player within a cone and an unobstructed ray, hear
// the player's shots within the scene's hearing radius, path around obstacles on the scene's nav grid,
// and fire at the player at their rate with a spread that narrows as the scene's difficulty rises.
//
// In a fight a soldier keeps its distance and its distance from the others, fires a burst, ducks behind
// the nearest cover, peeks out again, comes at the player from the side when others come straight,
// falls back when badly hurt, and goes looking when the player is out of sight. A hit makes it flinch
// and turn to the shooter.
class EnemyAI final : public engine::Component {
public:
    enum class State { Idle, Patrol, Watch, Alert, Hunt, Attack, Cover, Retreat, Search, Dead };
    enum class DeathVariant { Plain, RagDoll };

    static constexpr float kStartHitPoints = 100;
    static constexpr float kWalkSpeed = 2.2f;
    static constexpr float kRunSpeed = 3.6f;
    static constexpr float kSightRange = 45;
    static constexpr float kSightHalfAngle = 60;
    // Within this distance a soldier who sees the player fights.
    static constexpr float kAttackRange = 22;
    // The band a fighting soldier keeps the player in.
    static constexpr float kHoldNear = 9, kHoldFar = 17;
    // A searching soldier who is not a hunter gives up this long after reaching where the player was.
    static constexpr float kGiveUpSeconds = 8;
    // Below these hit points a soldier falls back once.
    static constexpr float kRetreatHitPoints = 40;
    static constexpr float kFlinchSeconds = 0.35f;
    // Seconds a body lies before its object goes.
    static constexpr float kCorpseSeconds = 6;
    // How long before stepping out of cover a soldier rises to look over it.
    static constexpr float kRiseToPeekSeconds = 0.6f;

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
    // Attacking, in cover between bursts, or falling back: the fight is on.
    bool IsFighting() const { return state_ == State::Attack || state_ == State::Cover || state_ == State::Retreat; }
    // Just hit: the body jerks and the soldier turns to the shooter (the look is the figure's to show).
    bool IsFlinching() const { return flinchLeft_ > 0; }
    // Down behind cover (the figure shows it crouched).
    bool IsCrouching() const { return state_ == State::Cover && coverReached_; }
    // In cover and about to step out again: the figure rises to look over the cover first.
    bool IsRisingToPeek() const { return IsCrouching() && coverLeft_ < kRiseToPeekSeconds; }
    // The player was in sight at the last look.
    bool HasPlayerInSight() const { return seesPlayer_; }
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
    // What a state sees of the world this frame.
    struct Situation {
        EnemyDirector& director;
        PlayerCharacter* player;
        bool playerAlive;
        engine::Vec3 position;
        engine::Vec3 eye;
        engine::Vec3 target;
        float distance;
        float dt;
    };

    void Think(float deltaTime);
    void Sense(const Situation& now);
    // One function per state: each does its frame's work and names the state to be in next.
    State Idle(const Situation& now);
    State Watch(const Situation& now);
    State Patrol(const Situation& now);
    State Alert(const Situation& now);
    State Hunt(const Situation& now);
    State Search(const Situation& now);
    State Attack(const Situation& now);
    State Cover(const Situation& now);
    State Retreat(const Situation& now);
    void Enter(State next);
    State Calm() const;
    State Reposition() const;

    bool SeesPlayer(engine::Vec3 eye, engine::Vec3 target);
    bool SeesFrom(engine::Vec3 eye, engine::Vec3 target) const;
    void MoveTowards(engine::Vec3 target, float speed, float deltaTime);
    // Plans a way to the target (or a flanking place beside it) when a plan is due and the director has
    // one to spare this frame.
    void PlanTowards(const Situation& now, engine::Vec3 target, bool flank);
    // Follows the plan; false when it has run out.
    bool FollowPath(float speed, float deltaTime);
    void FaceTowards(engine::Vec3 target, float deltaTime, float rate = 1);
    void FireAtPlayer(const Situation& now);
    void Notice(engine::Vec3 where);
    void HoldDistance(const Situation& now);
    // Where to plan to on the way to the player: a place out to this soldier's side, or the player.
    engine::Vec3 FlankGoal(const Situation& now, engine::Vec3 player) const;
    std::optional<engine::Vec3> FindCover(const Situation& now, float nearest, float farthest, bool awayFromPlayer) const;
    void Die(engine::Vec3 direction);

    float hitPoints_ = kStartHitPoints;
    State state_ = State::Idle;
    bool started_ = false;
    bool headShot_ = false;
    bool registered_ = false;
    engine::Vec3 home_{0};
    float homeYaw_ = 0;
    size_t patrolIndex_ = 0;
    engine::Vec3 lastKnown_{0};
    float stateClock_ = 0;
    float fireCoolDown_ = 0;
    float sightClock_ = 0;
    float lostSightFor_ = 0;
    float verticalSpeed_ = 0;
    float stepClock_ = 0;
    bool seesPlayer_ = false;
    bool moved_ = false;
    // Fighting.
    int shotsThisBurst_ = 0;
    int burstLength_ = 3;
    float strafeSide_ = 1;
    float strafeClock_ = 0;
    engine::Vec3 separation_{0};
    engine::Vec3 coverPoint_{0};
    engine::Vec3 peekPoint_{0};
    bool coverReached_ = false;
    // Seconds still to wait in cover before peeking out.
    float coverLeft_ = 0;
    bool coverSought_ = false;
    bool peeking_ = false;
    bool retreated_ = false;
    float flinchLeft_ = 0;
    // Planning.
    std::vector<engine::Vec3> path_;
    size_t pathIndex_ = 0;
    int plannedForCell_ = -1;
    float planAge_ = 0;
    bool planWanted_ = true;
    engine::Vec3 progressMark_{0};
    float progressClock_ = 0;
    engine::Ref<engine::CharacterController> controller_;
};

}  // namespace fpskit
