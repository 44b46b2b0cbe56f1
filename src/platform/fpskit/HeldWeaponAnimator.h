// The weapon in the player's hands as the player sees it: its model and pose for the weapon taken up, and
// its movement: drawn up when taken, kicked by every shot with its slide, bolt or fore-end cycling and the
// empty case flying out, lowered and tilted through a reload, swaying with the look and bobbing with the walk.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/fpskit/HeldLook.h"
#include "platform/fpskit/WeaponStats.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace fpskit {

class PlayerCharacter;
class Weapon;
class WeaponCarrier;

// Sits on the player's "Eyes/ViewModel" object, whose child "Held" carries the parts "Body", "Moving",
// "Magazine", "Hands", "Shell" and "MuzzleFlash" (see BuildPlayer).
class HeldWeaponAnimator final : public engine::Component {
public:
    static constexpr float kDrawSeconds = 0.3f;
    static constexpr float kKickSettleSeconds = 0.09f;
    static constexpr float kKickBack = 0.045f;
    static constexpr float kKickDegrees = 6.0f;
    static constexpr float kCycleSeconds = 0.11f;
    static constexpr float kPumpStart = 0.25f;
    static constexpr float kPumpSeconds = 0.35f;
    static constexpr float kSwingSeconds = 0.38f;
    static constexpr float kThrowSeconds = 0.55f;
    static constexpr float kShellSeconds = 0.45f;
    static constexpr float kBobPerMetre = 1.6f;
    static constexpr float kBobSide = 0.007f;
    static constexpr float kBobLift = 0.006f;
    static constexpr float kSwayPerDegree = 0.0009f;
    static constexpr float kSwayLimit = 0.025f;
    static constexpr float kSwaySettle = 9.0f;
    static constexpr float kBreathHeight = 0.0018f;
    static constexpr float kBreathRate = 1.7f;

    std::string TypeName() const override { return "HeldWeaponAnimator"; }
    void Start() override;
    void Update() override;

    // Seconds since the last shot the animation took notice of (large when none).
    float SinceShot() const { return sinceShot_; }

private:
    void ShowLook(const Weapon& weapon);
    void ShowFallback(WeaponKind kind);
    void OnShot();
    void Pose(const Weapon& weapon, float dt);
    engine::Vec3 MovingOffset() const;
    void FlyShell(float dt);

    engine::Ref<engine::GameObject> held_;
    engine::Ref<engine::MeshRenderer> body_;
    engine::Ref<engine::MeshRenderer> moving_;
    engine::Ref<engine::MeshRenderer> magazine_;
    engine::Ref<engine::MeshRenderer> hands_;
    engine::Ref<engine::MeshRenderer> shell_;
    engine::Ref<engine::GameObject> muzzle_;
    HeldLook look_;
    const void* shownBody_ = nullptr;
    int32_t shownSlot_ = -1;
    uint32_t shotsSeen_ = 0;
    float sinceDraw_ = kDrawSeconds;
    float sinceShot_ = 1e3f;
    float kick_ = 0;
    float walked_ = 0;
    float clock_ = 0;
    engine::Vec2 sway_{0};
    engine::Vec2 lastLook_{0};
    bool lookKnown_ = false;
    engine::Vec3 shellPosition_{0};
    engine::Vec3 shellVelocity_{0};
    float shellAge_ = 1e3f;
};

}  // namespace fpskit
