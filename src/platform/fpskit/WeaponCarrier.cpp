/*
 * Holds the player's weapon slots and passes input on to the one in hand. Start finds the muzzle
 * flash and lets the game's rules fill the slots; after that Update runs the timers first and
 * reads input second. Keys and outside callers go through the same Fire, which checks switching
 * and death before handing over to the Weapon, and the Weapon comes back here for its aim, muzzle
 * and hit reports. Only the weapon in hand is ticked, so the cool-down of one put away stands
 * still.
 */
#include "platform/fpskit/WeaponCarrier.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/ModalWindow.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/fpskit/GameRules.h"
#include "platform/fpskit/PlayerCharacter.h"

namespace fpskit {


WeaponCarrier::WeaponCarrier() {
    slots_.reserve(SlotCount);
    // Each slot keeps a pointer to this carrier, so the carrier must stay at one address. The
    // slots are never added to later, which keeps pointers from CurrentWeapon valid.
    for (int32_t i = 0; i < SlotCount; ++i) slots_.emplace_back(*this, i);
    slots_[0].Owned(true);
}

Weapon& WeaponCarrier::Slot(int32_t number) {
    // A number outside 0 to 14 gives slot 0 instead of failing, so a write to slot 20 would change
    // the unarmed slot.
    return slots_[static_cast<size_t>(number >= 0 && number < SlotCount ? number : 0)];
}

const Weapon& WeaponCarrier::Slot(int32_t number) const {
    return slots_[static_cast<size_t>(number >= 0 && number < SlotCount ? number : 0)];
}

bool WeaponCarrier::SelectWeapon(int32_t number) {
    if (number < 0 || number >= SlotCount) return false;
    // The unarmed slot can always be taken up.
    if (number != 0 && !slots_[static_cast<size_t>(number)].Owned()) return false;
    // Choosing the weapon already in hand succeeds without a new switching delay and without
    // breaking off its reload.
    if (number == current_) return true;
    // Putting a weapon away cancels its reload. No bullets are lost, since they move only when a
    // reload finishes.
    slots_[static_cast<size_t>(current_)].reloadLeft_ = 0;
    current_ = number;
    switchLeft_ = kSwitchSeconds;
    LoadIfEmpty();
    return true;
}

void WeaponCarrier::SelectFirstWeapon() {
    if (!SelectWeapon(firstWeapon_)) SelectWeapon(0);
    switchLeft_ = 0;
    // SelectWeapon returns early when the slot was already in hand, so the clip is checked here as
    // well. If it did start a reload, the second request is simply refused.
    LoadIfEmpty();
}

void WeaponCarrier::LoadIfEmpty() {
    // A weapon taken up with an empty clip and rounds in reserve loads at once, so the first pull of the
    // trigger after the reload fires instead of only starting it.
    Weapon& weapon = *CurrentWeapon();
    if (weapon.UsesAmmo() && weapon.LoadedBullets() < 1) weapon.Reload();
}

void WeaponCarrier::ReportHit(const ShotHit& hit) const {
    // A listener must not add another one from inside its call: growing the vector would
    // invalidate this loop.
    for (const HitListener& listener : hitListeners_) listener(hit);
}

void WeaponCarrier::NextWeapon() {
    for (int32_t step = 1; step < SlotCount; ++step) {
        // Unowned slots refuse and the search goes on: with 0, 2 and 5 owned, going on from 5
        // tries 6 to 14 and then takes 0.
        if (SelectWeapon((current_ + step) % SlotCount)) return;
    }
}

void WeaponCarrier::PreviousWeapon() {
    for (int32_t step = 1; step < SlotCount; ++step) {
        // Adding SlotCount keeps the remainder from going negative: one step back from 0 gives 14,
        // not -1.
        if (SelectWeapon((current_ - step + SlotCount) % SlotCount)) return;
    }
}

bool WeaponCarrier::Fire() {
    // The switching delay is checked only here; Weapon::Fire knows nothing of it.
    if (switchLeft_ > 0) return false;
    if (const PlayerCharacter* owner = Owner(); owner && owner->IsDead()) return false;
    return CurrentWeapon()->Fire();
}

bool WeaponCarrier::Reload() {
    if (const PlayerCharacter* owner = Owner(); owner && owner->IsDead()) return false;
    return CurrentWeapon()->Reload();
}

engine::Transform& WeaponCarrier::Aim() const {
    if (const PlayerCharacter* owner = Owner()) return owner->Eyes();
    return transform();
}

PlayerCharacter* WeaponCarrier::Owner() const { return GetComponent<PlayerCharacter>(); }

GameRules& WeaponCarrier::Rules() const { return FindRules(gameObject().scene()); }

void WeaponCarrier::Start() {
    if (engine::Transform* flash = transform().Find("Eyes/ViewModel/Held/MuzzleFlash")) {
        muzzle_ = flash->gameObject().GetComponent<engine::MeshRenderer>();
    }
    Rules().SetUpWeapons(*this);
}

void WeaponCarrier::Update() {
    const float dt = engine::Time::deltaTime();
    // While game time stands still, neither the timers nor the input move on.
    if (dt <= 0) return;
    if (switchLeft_ > 0) switchLeft_ = std::max(switchLeft_ - dt, 0.0f);
    // Ticked before the checks below, so a running reload also finishes while a window is open or
    // the player is dead.
    slots_[static_cast<size_t>(current_)].Tick(dt);
    if (const PlayerCharacter* owner = Owner(); owner && owner->IsDead()) return;
    // The trigger and the weapon keys wait while a window is up: a click on its buttons is no shot.
    if (engine::ModalWindow::AnyOpen(gameObject().scene())) return;
    ReadInput();
}

void WeaponCarrier::ReadInput() {
    using engine::Input;
    using engine::KeyCode;
    // Switching is read before the trigger, so a weapon changed in this frame cannot also fire in
    // it.
    if (Input::GetButtonDown("NextWeapon") || Input::GetKeyDown(KeyCode::E)) NextWeapon();
    if (Input::GetButtonDown("PreviousWeapon") || Input::GetKeyDown(KeyCode::Q)) PreviousWeapon();
    static constexpr KeyCode kDigits[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5,
                                          KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8, KeyCode::Alpha9};
    for (int32_t i = 0; i < 9; ++i) {
        // Index 0 is key 1, hence the plus one. Slots 10 to 14 have no digit and are reached by
        // stepping.
        if (Input::GetKeyDown(kDigits[i])) SelectWeapon(i + 1);
    }
    if (Input::GetButtonDown("Reload") || Input::GetKeyDown(KeyCode::R)) Reload();
    // This asks for a shot every frame while held; the weapon's cool-down is what spaces them.
    if (triggerHeld_ || Input::GetButton("Fire")) Fire();
}

void WeaponCarrier::FlashMuzzle() {
    if (muzzle_) muzzle_->Flash();
}

engine::Vec3 WeaponCarrier::MuzzlePosition() const {
    constexpr float kAheadOfEyes = 0.5f;
    if (muzzle_) {
        const engine::Camera* const eyes = Aim().gameObject().GetComponent<engine::Camera>();
        // Only when the aim object has a camera is the flash's position converted by it; otherwise
        // it is used as it stands.
        return eyes ? eyes->InHandToWorldPoint(muzzle_->transform().position()) : muzzle_->transform().position();
    }
    return Aim().position() + Aim().forward() * kAheadOfEyes;
}

}  // namespace fpskit
