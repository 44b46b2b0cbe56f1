// One slot of the player's weapon carrier: whether it is owned, its ammunition, and its firing.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/fpskit/HeldLook.h"
#include "platform/fpskit/WeaponStats.h"

namespace fpskit {

class WeaponCarrier;

// A weapon with a clip (`Stats().clipSize` > 0) shoots from its loaded bullets and reloads from its
// reserve; one without (melee, unarmed) needs no ammunition. Counts are plain integers: the game may set
// them to anything, and the kit never fires with fewer than one bullet loaded.
class Weapon {
public:
    Weapon(WeaponCarrier& carrier, int32_t number) : carrier_(&carrier), number_(number) {}

    int32_t Number() const { return number_; }
    void Number(int32_t value) { number_ = value; }
    bool Owned() const { return owned_; }
    void Owned(bool value) { owned_ = value; }
    int32_t ReserveAmmo() const { return reserveAmmo_; }
    void ReserveAmmo(int32_t value) { reserveAmmo_ = value; }
    int32_t LoadedBullets() const { return loadedBullets_; }
    void LoadedBullets(int32_t value) { loadedBullets_ = value; }
    const WeaponStats& Stats() const { return stats_; }
    void Stats(WeaponStats value) { stats_ = std::move(value); }
    // How it looks in hand; without one the kit shows a plain block for its kind.
    const HeldLook& Look() const { return look_; }
    void Look(HeldLook value) { look_ = std::move(value); }

    bool UsesAmmo() const { return stats_.clipSize > 0; }
    bool IsReloading() const { return reloadLeft_ > 0; }
    // How far a running reload has come, 0 to 1 (0 when none runs).
    float ReloadProgress() const;
    // Ready to shoot now: not cooling down or reloading, and loaded when it uses ammunition.
    bool CanFire() const;
    // Shoots or strikes once from the carrier's aim; false when no shot left (cooling down, reloading,
    // empty). An empty clip with reserve left starts a reload instead; with no reserve either the
    // trigger clicks dry.
    bool Fire();
    // Starts a reload when the clip is not full and there is reserve; false otherwise.
    bool Reload();

private:
    friend class WeaponCarrier;
    // Advances the cool-down and a running reload by game time.
    void Tick(float deltaTime);
    void FinishReload();
    void PlaySound(const std::string& clip) const;

    WeaponCarrier* carrier_;
    int32_t number_;
    bool owned_ = false;
    int32_t reserveAmmo_ = 0;
    int32_t loadedBullets_ = 0;
    WeaponStats stats_;
    HeldLook look_;
    float coolDown_ = 0;
    float reloadLeft_ = 0;
};

}  // namespace fpskit
