/*
 * Poses the player's weapon by watching the carrier rather than being told of events. Update
 * compares the current weapon and the shot count with those last seen, and a difference swaps the
 * models or restarts the shot timers. Pose then turns the timers into one offset and turn for the
 * "Held" object, while FlyShell moves the empty case on its own path. Start has to find the parts
 * first; without "Held" nothing is animated, and any other missing part is skipped.
 */
#include "platform/fpskit/HeldWeaponAnimator.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/fpskit/MotionCurves.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace fpskit {
namespace {

constexpr float kShellGravity = 9.8f;
constexpr engine::Vec3 kShellThrow{1.1f, 1.3f, -0.3f};
constexpr float kShellSpinDegrees = 1400.0f;
// How far the weapon is lowered while it is drawn, and the reload's tilt and magazine drop.
constexpr float kDrawDrop = 0.22f;
// Degrees about x, where a positive turn dips the muzzle; the kick subtracts from the same axis to
// raise it.
constexpr float kDrawTilt = 35.0f;
constexpr float kReloadRoll = 28.0f;
constexpr float kReloadPitch = 12.0f;
constexpr float kReloadDrop = 0.04f;
constexpr float kMagazineDrop = 0.16f;
constexpr float kSwingYaw = 55.0f;
constexpr float kSwingRoll = 35.0f;
constexpr float kThrowDrop = 0.3f;

using curves::Ease;
using curves::ThereAndBack;

// Gives null when either the child or its renderer is absent, so callers test the result.
engine::MeshRenderer* PartLook(engine::Transform& held, const char* name) {
    engine::Transform* part = held.Find(name);
    return part ? part->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

struct FallbackLook {
    engine::MeshKind mesh;
    engine::Color color;
    engine::Vec3 scale;
};

// A plain block for a weapon the game gave no look.
FallbackLook FallbackOf(WeaponKind kind) {
    switch (kind) {
        case WeaponKind::Melee: return {engine::MeshKind::Box, {0.75f, 0.75f, 0.8f, 1}, {0.04f, 0.04f, 0.45f}};
        case WeaponKind::Shotgun: return {engine::MeshKind::Box, {0.35f, 0.22f, 0.12f, 1}, {0.08f, 0.1f, 0.7f}};
        case WeaponKind::Bow: return {engine::MeshKind::Cylinder, {0.5f, 0.33f, 0.15f, 1}, {0.04f, 0.6f, 0.04f}};
        case WeaponKind::Grenade: return {engine::MeshKind::Sphere, {0.2f, 0.3f, 0.15f, 1}, {0.12f, 0.12f, 0.12f}};
        case WeaponKind::Firearm: return {engine::MeshKind::Box, {0.15f, 0.15f, 0.17f, 1}, {0.07f, 0.12f, 0.5f}};
        case WeaponKind::Unarmed: break;
    }
    // Unarmed ends up here; the zero alpha is what tells ShowFallback to hide the body.
    return {engine::MeshKind::Box, engine::Color::Clear(), {0, 0, 0}};
}

// Colour and scale are reset because a fallback block may have left its own on the same renderer.
// An empty model hides the part.
void ShowModel(engine::MeshRenderer* look, const std::shared_ptr<const engine::Model>& model) {
    if (!look) return;
    look->model = model;
    look->color = engine::Color::White();
    look->meshScale = engine::Vec3(1);
    look->enabled(static_cast<bool>(model));
}

}  // namespace

void HeldWeaponAnimator::Start() {
    if (engine::Transform* held = transform().Find("Held")) {
        held_ = &held->gameObject();
        body_ = PartLook(*held, "Body");
        moving_ = PartLook(*held, "Moving");
        magazine_ = PartLook(*held, "Magazine");
        hands_ = PartLook(*held, "Hands");
        shell_ = PartLook(*held, "Shell");
        if (engine::Transform* flash = held->Find("MuzzleFlash")) muzzle_ = &flash->gameObject();
    }
    if (shell_) shell_->enabled(false);
}

void HeldWeaponAnimator::Update() {
    auto* carrier = gameObject().GetComponentInParent<WeaponCarrier>();
    if (!carrier || !held_) return;
    const float dt = engine::Time::deltaTime();
    const Weapon& weapon = *carrier->CurrentWeapon();
    // The body's address is compared as well as the slot, so a new look given to the same slot is
    // also picked up. look_ shares ownership of the shown body, so that address cannot be reused
    // by another model meanwhile.
    if (weapon.Number() != shownSlot_ || weapon.Look().body.get() != shownBody_) {
        shownSlot_ = weapon.Number();
        shownBody_ = weapon.Look().body.get();
        ShowLook(weapon);
        sinceDraw_ = 0;
        // Takes over the current count so that shots made before the change do not kick the new
        // weapon.
        shotsSeen_ = carrier->ShotCount();
    }
    // Tests for a difference, not an amount: several shots between two updates give a single kick.
    if (carrier->ShotCount() != shotsSeen_) {
        shotsSeen_ = carrier->ShotCount();
        OnShot();
    }
    // With time stopped, weapon changes and shots are still noticed above, but the pose holds
    // still.
    if (dt <= 0) return;
    sinceDraw_ += dt;
    sinceShot_ += dt;
    clock_ += dt;
    // Falls in a straight line from 1 to 0 in 0.09 seconds; Pose squares it, so halfway through
    // only a quarter of the kick is left.
    kick_ = std::max(0.0f, kick_ - dt / kKickSettleSeconds);
    Pose(weapon, dt);
    FlyShell(dt);
}

void HeldWeaponAnimator::ShowLook(const Weapon& weapon) {
    // Stored even when it is empty, because Pose and MovingOffset go on reading its action and
    // offsets.
    look_ = weapon.Look();
    if (!look_) {
        ShowFallback(weapon.Stats().kind);
        return;
    }
    ShowModel(body_.get(), look_.body);
    ShowModel(moving_.get(), look_.moving);
    ShowModel(magazine_.get(), look_.magazine);
    ShowModel(hands_.get(), look_.hands);
    ShowModel(shell_.get(), look_.shell);
    if (shell_) shell_->enabled(false);
    // Marks any case still in flight from the previous weapon as finished, so FlyShell leaves it
    // alone.
    shellAge_ = kShellSeconds;
    if (muzzle_) muzzle_->transform().localPosition(look_.muzzle);
}

void HeldWeaponAnimator::ShowFallback(WeaponKind kind) {
    for (engine::MeshRenderer* part : {moving_.get(), magazine_.get(), hands_.get(), shell_.get()}) {
        if (part) part->enabled(false);
    }
    if (!body_) return;
    const FallbackLook fallback = FallbackOf(kind);
    body_->model.reset();
    body_->mesh = fallback.mesh;
    body_->color = fallback.color;
    body_->meshScale = fallback.scale;
    body_->enabled(fallback.color.a > 0);
    // Half the block's length puts the flash at its front face: a shotgun block 0.7 long has it at
    // 0.35.
    if (muzzle_) muzzle_->transform().localPosition({0, 0, fallback.scale.z * 0.5f});
}

// Resetting sinceShot_ starts the slide, pump, string, swing and throw alike, since each is
// computed from that one clock. The kick is set to 1, not added to, so rapid fire cannot build it
// up.
void HeldWeaponAnimator::OnShot() {
    sinceShot_ = 0;
    kick_ = 1;
    const bool ejects = look_.action == HeldAction::Slide || look_.action == HeldAction::Bolt;
    // There is one case object, so a shot within 0.45 seconds of the last takes it out of the air
    // and throws it again.
    if (ejects && shell_ && shell_->model) {
        shellPosition_ = look_.ejectPort;
        shellVelocity_ = kShellThrow;
        shellAge_ = 0;
        shell_->enabled(true);
    }
}

engine::Vec3 HeldWeaponAnimator::MovingOffset() const {
    switch (look_.action) {
        case HeldAction::Slide:
        case HeldAction::Bolt: {
            // With a cycle of 0.11 seconds the piece is fully back after about 0.033 seconds.
            const float t = sinceShot_ / kCycleSeconds;
            // Snaps back in the first third of the cycle and rides home over the rest.
            const float travel = t < 0.3f ? t / 0.3f : 1.0f - Ease((t - 0.3f) / 0.7f);
            return look_.movingTravel * std::clamp(travel, 0.0f, 1.0f);
        }
        case HeldAction::Pump:
            // The rack begins 0.25 seconds after the shot and takes 0.35, so it is over at 0.6
            // seconds.
            return look_.movingTravel * ThereAndBack((sinceShot_ - kPumpStart) / kPumpSeconds);
        case HeldAction::Draw: {
            // The string rests drawn; a shot lets it go, and it is drawn again over the next moment.
            const float redraw = Ease((sinceShot_ - 0.1f) / 0.35f);
            return look_.movingTravel * (sinceShot_ < 0.1f ? 0.0f : redraw);
        }
        case HeldAction::None:
        case HeldAction::Swing:
        case HeldAction::Throw: break;
    }
    return engine::Vec3(0);
}

// Starts afresh from the look's own hold each frame and adds every effect to it, writing the
// transform once at the end. Only the sway, the distance walked and the timers carry over between
// frames.
void HeldWeaponAnimator::Pose(const Weapon& weapon, float dt) {
    engine::Vec3 offset = look_.holdOffset;
    engine::Vec3 turn = look_.holdTurn;

    // Drawn up from below the view.
    const float lowered = 1.0f - Ease(sinceDraw_ / kDrawSeconds);
    offset.y -= kDrawDrop * lowered;
    turn.x += kDrawTilt * lowered;

    // The kick: back along the aim and the muzzle up.
    const float kick = kick_ * kick_ * look_.kick;
    // Halfway through settling, a look with kick 1 sits 0.25 * 0.045 = 0.011 back and 1.5 degrees
    // up.
    offset.z -= kKickBack * kick;
    turn.x -= kKickDegrees * kick;

    if (look_.action == HeldAction::Swing) {
        const float swing = ThereAndBack(sinceShot_ / kSwingSeconds);
        turn.y -= kSwingYaw * swing;
        turn.z += kSwingRoll * swing;
        offset.x -= 0.08f * swing;
        offset.z += 0.1f * swing;
    }
    if (look_.action == HeldAction::Throw) {
        const float t = sinceShot_ / kThrowSeconds;
        // Goes down during the first 35 percent, about 0.19 of 0.55 seconds, and comes up over the
        // rest.
        const float away = t < 0.35f ? Ease(t / 0.35f) : 1.0f - Ease((t - 0.35f) / 0.65f);
        // The test on t ends the drop for good once the throw is over.
        offset.y -= kThrowDrop * (t < 1 ? away : 0.0f);
        offset.z += 0.12f * (t < 0.35f ? away : 0.0f);
    }

    // Through a reload: tilted towards the player, a little lower, the magazine out and back in.
    const float reload = ThereAndBack(weapon.ReloadProgress());
    turn.z += kReloadRoll * reload;
    turn.x += kReloadPitch * reload;
    offset.y -= kReloadDrop * reload;
    if (magazine_) {
        const float p = weapon.ReloadProgress();
        // The magazine slides out between 0.1 and 0.4 of the reload, and goes back in between 0.55
        // and 0.85.
        const float out = p < 0.5f ? Ease((p - 0.1f) / 0.3f) : 1.0f - Ease((p - 0.55f) / 0.3f);
        // Outside a reload the magazine is held at its seat, whatever the progress reads.
        magazine_->transform().localPosition({0, -kMagazineDrop * (weapon.IsReloading() ? out : 0.0f), 0});
        // The arrow on the string leaves with the shot and is nocked again as the string is drawn.
        if (look_.action == HeldAction::Draw && look_.magazine) magazine_->enabled(sinceShot_ > 0.3f);
    }
    // Relative to "Held", so the piece moves along with the whole weapon's pose.
    if (moving_) moving_->transform().localPosition(MovingOffset());

    // Walking bob and breathing.
    if (const PlayerCharacter* player = gameObject().GetComponentInParent<PlayerCharacter>()) {
        const engine::Vec3 velocity = player->Velocity();
        const float speed = glm::length(engine::Vec2(velocity.x, velocity.z));
        // The phase grows with distance, not time, so the bob keeps pace with the steps. One
        // side-to-side cycle takes 1.25 metres and holds two dips.
        walked_ += speed * dt;
        const float step = walked_ * kBobPerMetre * glm::pi<float>();
        // Scales the bob down to nothing at a standstill, and caps it at one and a half times the
        // walking amount.
        const float amount = std::min(speed / PlayerCharacter::kWalkSpeed, 1.5f);
        offset.x += std::sin(step) * kBobSide * amount;
        offset.y -= std::abs(std::cos(step)) * kBobLift * amount;
        // The weapon trails the look a little and catches up.
        const engine::Vec2 look{player->Yaw(), player->Pitch()};
        // The first frame has no earlier look to compare with; measuring from zero would throw the
        // weapon to its sway limit.
        if (lookKnown_) {
            const engine::Vec2 delta = look - lastLook_;
            sway_ -= engine::Vec2(delta.x, -delta.y) * kSwayPerDegree;
        }
        lastLook_ = look;
        lookKnown_ = true;
    }
    // The floor at zero matters in long frames: at 0.2 seconds the factor would be -0.8 and flip
    // the sway to the other side.
    sway_ = glm::clamp(sway_ * std::max(0.0f, 1.0f - kSwaySettle * dt), engine::Vec2(-kSwayLimit), engine::Vec2(kSwayLimit));
    offset.x += sway_.x;
    offset.y += sway_.y;
    offset.y += std::sin(clock_ * kBreathRate) * kBreathHeight;

    held_->transform().localPosition(offset);
    held_->transform().localRotation(engine::EulerDegrees(turn.x, turn.y, turn.z));
}

void HeldWeaponAnimator::FlyShell(float dt) {
    // Covers both a finished flight and the start, when the age is set far beyond the limit.
    if (!shell_ || shellAge_ >= kShellSeconds) return;
    shellAge_ += dt;
    if (shellAge_ >= kShellSeconds) {
        shell_->enabled(false);
        return;
    }
    shellVelocity_.y -= kShellGravity * dt;
    shellPosition_ += shellVelocity_ * dt;
    // The position is local to "Held", so the flying case also follows the weapon's sway and kick.
    shell_->transform().localPosition(shellPosition_);
    shell_->transform().localRotation(engine::EulerDegrees(0, shellAge_ * kShellSpinDegrees, shellAge_ * kShellSpinDegrees * 0.6f));
}

}  // namespace fpskit
