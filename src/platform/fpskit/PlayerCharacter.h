// The player: hit points, armor, healing, damage and death; walking, running, jumping and looking.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class CharacterController;
class GameObject;
class Transform;
}  // namespace engine

namespace fpskit {

class GameRules;

// Damage the living player took: how much, and where it came from when it came from somewhere (a
// shooter, a blast), for the HUD's hurt feedback.
struct DamageTaken {
    float amount = 0;
    std::optional<engine::Vec3> from;
};

// Sits on the player's root object with an engine::CharacterController; the eyes are a child object
// named "Eyes" (the camera, which pitches; the root yaws). Input it reads each frame while alive:
//   axes "Horizontal" / "Vertical" (-1..1; keys A/D, W/S and the arrows as a fallback) walk,
//   axes "Mouse X" / "Mouse Y" (degrees this frame, already scaled by the back end's sensitivity) look,
//   button "Run" held (or left shift) runs, button "Jump" down (or space) jumps.
// The SDL back end fills these from keyboard and mouse, a gamepad's sticks and the on-screen sticks.
// At its first frame it asks the game's rules for the armor (GameRules::SetUpArmor).
class PlayerCharacter final : public engine::Component {
public:
    static constexpr float kStartHitPoints = 200;
    static constexpr float kWalkSpeed = 4.0f;
    static constexpr float kRunSpeed = 7.0f;
    static constexpr float kJumpSpeed = 5.5f;
    static constexpr float kGravity = 18.0f;
    // Look limits: the eyes never tip past straight up or down.
    static constexpr float kMaxPitch = 85;
    static constexpr float kStepInterval = 0.45f;
    // A view kick dies away to nothing in about this many seconds.
    static constexpr float kKickSeconds = 0.25f;
    // A climb onto a ledge takes this long: up first, then over the edge.
    static constexpr float kClimbSeconds = 0.6f;

    float HitPoints() const { return hitPoints_; }
    void HitPoints(float value) { hitPoints_ = value; }
    float MaxHitPoints() const { return maxHitPoints_; }
    void MaxHitPoints(float value) { maxHitPoints_ = value; }
    float ArmorPoints() const { return armorPoints_; }
    void ArmorPoints(float value) { armorPoints_ = value; }
    // Set by the game's armor set-up; the game's damage rule reads it.
    bool ArmorOwned() const { return armorOwned_; }
    void ArmorOwned(bool value) { armorOwned_ = value; }
    bool IsDead() const { return dead_; }

    // Adds hit points up to the maximum; nothing while dead (hit points below 1). A negative amount
    // takes hit points away: with `canKill` false it stops at 1, with true it may kill.
    void Heal(float amount, bool canKill);
    // Damage from any cause, from a place when it has one; goes through the game's damage rule, tells
    // the damage listeners, then the death check.
    void Damage(float amount, std::optional<engine::Vec3> from = std::nullopt);
    // Hears every damage the living player takes. A listener that belongs to a scene object keeps a Ref
    // to it and does nothing once it is gone.
    using DamageListener = std::function<void(const DamageTaken&)>;
    void AddDamageListener(DamageListener listener) { damageListeners_.push_back(std::move(listener)); }
    // Death now, through the normal path (the game's player-death rule runs once).
    void Die();

    float Yaw() const { return yaw_; }
    float Pitch() const { return pitch_; }
    // Turns the view; pitch is clamped to the look limits.
    void Look(float yawDegrees, float pitchDegrees);
    // Jolts the view by a few degrees (pitch up is negative, roll right positive) that settle back by
    // themselves; the aim the player set stays as it was.
    void Kick(float pitchDegrees, float rollDegrees);
    engine::Vec2 KickNow() const { return {kickPitch_, kickRoll_}; }
    // Looks straight at a world point.
    void LookAt(engine::Vec3 target);
    // Places the player (level start), keeping the character controller in step.
    void Teleport(engine::Vec3 position, float yawDegrees);
    // Climbs onto a ledge, ending on `top`; the player can look around but not walk meanwhile.
    void ClimbTo(engine::Vec3 top);
    bool IsClimbing() const { return climbLeft_ > 0; }
    engine::Transform& Eyes() const;
    engine::Vec3 Velocity() const;
    bool IsGrounded() const;

    std::string TypeName() const override { return "PlayerCharacter"; }
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ReadLook();
    void ReadMovement(bool controlled);
    void SettleKick(float deltaTime);
    void TurnEyes();
    void CheckDeath();
    void Climb(float deltaTime);

    float hitPoints_ = kStartHitPoints;
    float maxHitPoints_ = kStartHitPoints;
    float armorPoints_ = 0;
    bool armorOwned_ = false;
    bool dead_ = false;
    float yaw_ = 0;
    float pitch_ = 0;
    float kickPitch_ = 0;
    float kickRoll_ = 0;
    float verticalSpeed_ = 0;
    float stepClock_ = 0;
    float climbLeft_ = 0;
    engine::Vec3 climbFrom_{0};
    engine::Vec3 climbTo_{0};
    engine::Ref<engine::CharacterController> controller_;
    engine::Ref<engine::GameObject> eyes_;
    std::vector<DamageListener> damageListeners_;
};

}  // namespace fpskit
