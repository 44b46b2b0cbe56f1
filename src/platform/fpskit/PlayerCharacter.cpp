/*
 * Runs the player each frame: the view kick settles, the mouse turns the view, and then either a
 * climb or ordinary walking moves the body. Looking is split in two, the root object taking the
 * yaw and the eyes the pitch and the kick, and the other view changes go through Look, Kick and
 * TurnEyes. Damage is handed to the game's rules first, then to the listeners, and last comes the
 * death check, which leads to Die. Once dead_ is set, input, healing and damage are ignored.
 */
#include "platform/fpskit/PlayerCharacter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/ui/ModalWindow.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/fpskit/GameRules.h"

namespace fpskit {

namespace {

// Standing still on the ground presses gently down, so slopes and step-downs keep the feet on the floor.
constexpr float kGroundedPress = 1.0f;
constexpr float kFallLimit = 40.0f;

// An axis that is not zero wins over the keys, so a half-pushed stick keeps its value. NaN also
// compares unequal to zero, hence the finite test, which sends it on to the keys. Opposite keys
// held together cancel to 0.
float AxisOrKeys(const char* axis, engine::KeyCode negative, engine::KeyCode positive, engine::KeyCode negative2,
                 engine::KeyCode positive2) {
    const float value = engine::Input::GetAxis(axis);
    if (value != 0 && std::isfinite(value)) return std::clamp(value, -1.0f, 1.0f);
    float keys = 0;
    if (engine::Input::GetKey(positive) || engine::Input::GetKey(positive2)) keys += 1;
    if (engine::Input::GetKey(negative) || engine::Input::GetKey(negative2)) keys -= 1;
    return keys;
}

}  // namespace

void PlayerCharacter::Awake() {
    controller_ = GetComponent<engine::CharacterController>();
    if (engine::Transform* eyes = transform().Find("Eyes")) eyes_ = &eyes->gameObject();
    // The yaw is measured from +z towards +x, so a forward of (1, 0, 0) gives 90 degrees.
    yaw_ = glm::degrees(std::atan2(transform().forward().x, transform().forward().z));
}

void PlayerCharacter::Start() {
    FindRules(gameObject().scene()).SetUpArmor(*this);
    // Read again to pick up any turn the object was given after Awake; otherwise the first Look
    // would snap it back.
    yaw_ = glm::degrees(std::atan2(transform().forward().x, transform().forward().z));
}

void PlayerCharacter::Update() {
    // Settles before the check for death, so a kick still fades after the player has died.
    if (engine::Time::deltaTime() > 0) SettleKick(engine::Time::deltaTime());
    if (dead_ || engine::Time::deltaTime() <= 0) return;
    // While a window is up (the briefing, the map) the player stands still and only falls.
    const bool controlled = !engine::ModalWindow::AnyOpen(gameObject().scene());
    if (controlled) ReadLook();
    if (IsClimbing()) Climb(engine::Time::deltaTime());
    else ReadMovement(controlled);
}

// A climb in progress is not restarted or redirected by a second call.
void PlayerCharacter::ClimbTo(engine::Vec3 top) {
    if (dead_ || IsClimbing()) return;
    climbFrom_ = transform().position();
    climbTo_ = top;
    climbLeft_ = kClimbSeconds;
    verticalSpeed_ = 0;
}

// Runs only while climbLeft_ is above 0. For a 2 m ledge, 0.15 s of the 0.6 s gives done = 0.25,
// so the body is 1 m up and not yet forward; at 0.45 s it is at full height and halfway across.
void PlayerCharacter::Climb(float deltaTime) {
    climbLeft_ = std::max(climbLeft_ - deltaTime, 0.0f);
    const float done = 1 - climbLeft_ / kClimbSeconds;
    // The first half lifts the body to the top's height, the second carries it over the edge.
    const float up = std::min(done * 2, 1.0f), over = std::max(done * 2 - 1, 0.0f);
    const engine::Vec3 at{climbFrom_.x + (climbTo_.x - climbFrom_.x) * over, climbFrom_.y + (climbTo_.y - climbFrom_.y) * up,
                          climbFrom_.z + (climbTo_.z - climbFrom_.z) * over};
    if (controller_) controller_->Teleport(at);
    else transform().position(at);
    verticalSpeed_ = 0;
}

void PlayerCharacter::Heal(float amount, bool canKill) {
    if (dead_ || hitPoints_ < 1 || !std::isfinite(amount)) return;
    if (amount >= 0) {
        // The outer max protects hit points already above the maximum: healing 20 at 250 of 200
        // leaves 250 instead of cutting them to 200.
        hitPoints_ = std::max(hitPoints_, std::min(maxHitPoints_, hitPoints_ + amount));
        return;
    }
    hitPoints_ += amount;
    // Stops at 1 because CheckDeath counts anything below 1 as dead: 30 less 50 becomes 1 and the
    // player lives.
    if (!canKill) hitPoints_ = std::max(hitPoints_, 1.0f);
    CheckDeath();
}

// Takes no hit points itself; that is left to the rules. Listeners get the amount passed in here,
// whatever the rules made of it. They must not add another listener during the call, as that can
// move the list being walked.
void PlayerCharacter::Damage(float amount, std::optional<engine::Vec3> from) {
    if (dead_ || !std::isfinite(amount) || amount <= 0) return;
    FindRules(gameObject().scene()).DamagePlayer(*this, amount);
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot("hurt");
    const DamageTaken taken{amount, from};
    for (const DamageListener& listener : damageListeners_) listener(taken);
    CheckDeath();
}

void PlayerCharacter::Die() {
    if (dead_) return;
    // Set before the rules are told, so a Die call made from within PlayerDied returns at once.
    dead_ = true;
    hitPoints_ = std::min(hitPoints_, 0.0f);
    FindRules(gameObject().scene()).PlayerDied(*this);
}

// The HitPoints setter does not run this check, so a value below 1 set there takes effect at the
// next Heal or Damage that reaches it, or not at all if Heal turns away first.
void PlayerCharacter::CheckDeath() {
    if (!dead_ && hitPoints_ < 1) Die();
}

void PlayerCharacter::Look(float yawDegrees, float pitchDegrees) {
    // Both angles add up over time, so a single NaN would stay in them for good.
    if (!std::isfinite(yawDegrees) || !std::isfinite(pitchDegrees)) return;
    // Keeps the yaw small so it does not lose precision: 350 plus 20 becomes 10.
    yaw_ = std::fmod(yaw_ + yawDegrees, 360.0f);
    pitch_ = std::clamp(pitch_ + pitchDegrees, -kMaxPitch, kMaxPitch);
    transform().rotation(engine::EulerDegrees(0, yaw_, 0));
    TurnEyes();
}

void PlayerCharacter::Kick(float pitchDegrees, float rollDegrees) {
    if (!std::isfinite(pitchDegrees) || !std::isfinite(rollDegrees)) return;
    kickPitch_ += pitchDegrees;
    kickRoll_ += rollDegrees;
    TurnEyes();
}

// Shrinks the kick by a factor based on time, so the frame rate does not change how fast it fades.
// After kKickSeconds about 1.8 percent is left: 5 degrees become 0.09. Below 0.01 both parts snap
// to 0, which lets the first line skip the work again.
void PlayerCharacter::SettleKick(float deltaTime) {
    if (kickPitch_ == 0 && kickRoll_ == 0) return;
    const float keep = std::exp(-deltaTime * 4.0f / kKickSeconds);
    kickPitch_ *= keep;
    kickRoll_ *= keep;
    if (std::abs(kickPitch_) < 0.01f && std::abs(kickRoll_) < 0.01f) kickPitch_ = kickRoll_ = 0;
    TurnEyes();
}

// The kick is added only here and never stored in pitch_, so the player's aim comes back
// unchanged.
void PlayerCharacter::TurnEyes() {
    if (eyes_) eyes_->transform().localRotation(engine::EulerDegrees(pitch_ + kickPitch_, 0, kickRoll_));
}

void PlayerCharacter::LookAt(engine::Vec3 target) {
    const engine::Vec3 from = Eyes().position();
    const engine::Vec3 to = target - from;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    // A target at the eyes themselves has no direction, so the view stays as it is.
    if (flat < 1e-4f && std::abs(to.y) < 1e-4f) return;
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    // Negated because looking up is a negative pitch: a target 3 m away and 3 m higher gives -45.
    // Look adds to the angles, so it is passed the differences.
    const float pitch = -glm::degrees(std::atan2(to.y, flat));
    Look(yaw - yaw_, pitch - pitch_);
}

void PlayerCharacter::Teleport(engine::Vec3 position, float yawDegrees) {
    if (controller_) controller_->Teleport(position);
    else transform().position(position);
    verticalSpeed_ = 0;
    // Turns to the given yaw and levels the view, since adding -pitch_ brings the pitch to 0.
    Look(yawDegrees - yaw_, -pitch_);
}

engine::Transform& PlayerCharacter::Eyes() const { return eyes_ ? eyes_->transform() : transform(); }

engine::Vec3 PlayerCharacter::Velocity() const { return controller_ ? controller_->velocity() : engine::Vec3(0); }

bool PlayerCharacter::IsGrounded() const { return controller_ && controller_->isGrounded(); }

void PlayerCharacter::ReadLook() {
    const float x = engine::Input::GetAxis("Mouse X");
    const float y = engine::Input::GetAxis("Mouse Y");
    // Mouse up looks up: pitch grows downwards.
    if (x != 0 || y != 0) Look(x, -y);
}

void PlayerCharacter::ReadMovement(bool controlled) {
    using engine::KeyCode;
    const float dt = engine::Time::deltaTime();
    const float side = controlled ? AxisOrKeys("Horizontal", KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow) : 0.0f;
    const float ahead = controlled ? AxisOrKeys("Vertical", KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow) : 0.0f;
    // Uses the yaw alone, so looking up or down does not slow the walk.
    const engine::Quat facing = engine::EulerDegrees(0, yaw_, 0);
    engine::Vec3 wish = facing * engine::Vec3(side, 0, ahead);
    // Only longer wishes are cut: forward and sideways together would give 1.41 times the speed,
    // while a half-pushed stick still walks at half speed.
    if (glm::length(wish) > 1) wish = glm::normalize(wish);
    const bool running = controlled && (engine::Input::GetButton("Run") || engine::Input::GetKey(KeyCode::LeftShift));
    const float speed = running ? kRunSpeed : kWalkSpeed;

    const bool grounded = IsGrounded();
    const bool jump = controlled && (engine::Input::GetButtonDown("Jump") || engine::Input::GetKeyDown(KeyCode::Space));
    if (grounded && jump) verticalSpeed_ = kJumpSpeed;
    // Gravity already acts in the frame of the jump: with 0.02 s, 5.5 becomes 5.14.
    verticalSpeed_ = std::max(verticalSpeed_ - kGravity * dt, -kFallLimit);

    const engine::Vec3 motion = wish * speed * dt + engine::Vec3(0, verticalSpeed_ * dt, 0);
    if (!controller_) {
        transform().Translate(wish * speed * dt);
        return;
    }
    const uint32_t flags = controller_->Move(motion);
    // Without this the downward speed would keep growing while standing, and stepping off a ledge
    // would start at that speed. It is checked after Move, so a landing in this frame counts.
    if (controller_->isGrounded() && verticalSpeed_ < 0) verticalSpeed_ = -kGroundedPress;
    // Hitting a ceiling ends the rise at once instead of holding the player there until gravity
    // has used up the speed.
    if ((flags & engine::CharacterController::Above) && verticalSpeed_ > 0) verticalSpeed_ = 0;

    if (controller_->isGrounded() && glm::length(wish) > 0.1f) {
        // Running empties the clock 1.5 times as fast, giving a step every 0.3 s instead of 0.45
        // s. The clock starts at 0, so the first move on the ground sounds right away, and it
        // pauses while the player stands or is in the air.
        stepClock_ -= dt * (running ? 1.5f : 1.0f);
        if (stepClock_ <= 0) {
            stepClock_ = kStepInterval;
            if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot("footstep", 0.5f);
        }
    }
}

}  // namespace fpskit
