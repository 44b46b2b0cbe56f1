// The player's weapons: fifteen slots, the one in hand, switching, and firing from the player's aim.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/fpskit/ShotHit.h"
#include "platform/fpskit/Weapon.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace fpskit {

class PlayerCharacter;

// Sits on the player's root object next to PlayerCharacter. At its first frame it asks the game's rules
// to set up the slots (GameRules::SetUpWeapons). Input it reads each frame while the player lives:
// button "Fire" held (or the left mouse button) shoots, "Reload" (or key R) reloads, "NextWeapon" /
// "PreviousWeapon" (or keys E / Q) switch, keys 1..9 pick slots 1..9. The back end maps the left mouse
// button, a gamepad trigger and the on-screen fire button onto "Fire". The HUD's buttons may call Fire,
// Reload, NextWeapon and PreviousWeapon directly.
class WeaponCarrier final : public engine::Component {
public:
    static constexpr int32_t SlotCount = 15;
    // Seconds to put a weapon away and take the next one up; no shot in between.
    static constexpr float kSwitchSeconds = 0.3f;
    // Seconds of a reload.
    static constexpr float kReloadSeconds = 1.2f;

    WeaponCarrier();

    Weapon& Slot(int32_t number);
    const Weapon& Slot(int32_t number) const;
    // The number of the weapon in hand (0 is the unarmed slot).
    int32_t CurrentWeaponNumber() const { return current_; }
    // The weapon in hand; never null once the carrier exists.
    Weapon* CurrentWeapon() { return &Slot(current_); }
    // The slot taken up at level start when it is owned.
    int32_t FirstWeapon() const { return firstWeapon_; }
    void FirstWeapon(int32_t value) { firstWeapon_ = value; }

    // Takes up an owned weapon; false (and nothing changes) for an unowned or out-of-range slot.
    bool SelectWeapon(int32_t number);
    // The first weapon if owned, else slot 0.
    void SelectFirstWeapon();
    // The next / previous owned slot, wrapping; slot 0 counts as owned.
    void NextWeapon();
    void PreviousWeapon();
    // Fires the weapon in hand once (a HUD fire button, aim-to-shoot); false when no shot left.
    bool Fire();
    bool Reload();
    // While held, the weapon in hand fires at its rate (the HUD's fire button held down).
    void TriggerHeld(bool held) { triggerHeld_ = held; }
    bool TriggerHeld() const { return triggerHeld_; }
    bool IsSwitching() const { return switchLeft_ > 0; }
    // Shots and strikes made so far, so the weapon in hand can kick once per shot.
    uint32_t ShotCount() const { return shotCount_; }

    // Hears every thing the player's shots, strikes and arrows strike, in the frame they strike it.
    // A listener that belongs to a scene object keeps a Ref to it and does nothing once it is gone.
    using HitListener = std::function<void(const ShotHit&)>;
    void AddHitListener(HitListener listener) { hitListeners_.push_back(std::move(listener)); }
    void ReportHit(const ShotHit& hit) const;

    // Where shots come from and point to: the player's eyes (the camera object).
    engine::Transform& Aim() const;
    PlayerCharacter* Owner() const;
    // The game's rules object for hooks (the kit's defaults when the scene has none).
    class GameRules& Rules() const;

    std::string TypeName() const override { return "WeaponCarrier"; }
    void Start() override;
    void Update() override;

private:
    friend class Weapon;
    void ReadInput();
    void LoadIfEmpty();
    void FlashMuzzle();
    // Where shots leave the weapon in hand: its muzzle flash, or just ahead of the eyes without one.
    engine::Vec3 MuzzlePosition() const;

    std::vector<Weapon> slots_;
    int32_t current_ = 0;
    int32_t firstWeapon_ = 2;
    bool triggerHeld_ = false;
    float switchLeft_ = 0;
    uint32_t shotCount_ = 0;
    engine::Ref<engine::MeshRenderer> muzzle_;
    std::vector<HitListener> hitListeners_;
};

}  // namespace fpskit
