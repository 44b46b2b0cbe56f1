// The hook through which the kit calls the game's own rules: deaths, shots, set-up, damage to the player.
#pragma once

namespace fpskit {

class EnemyAI;
class PlayerCharacter;
class Weapon;
class WeaponCarrier;

// The game implements this on a component in its level scene (class MyRules : public engine::Component,
// public fpskit::GameRules). The kit finds it with `GameRules::Find(scene)`; a scene without one plays
// by the kit's defaults (no set-up, armor absorbs nothing, no bookkeeping). Every hook runs on the main
// thread, from inside the kit's frame work; a hook may read and change kit objects but must not destroy
// the object it is given (the kit does that itself afterwards).
class GameRules {
public:
    virtual ~GameRules() = default;

    // Every enemy death, whatever the cause and in either death variant, exactly once per enemy.
    // `headShot` is the enemy's head-shot flag at the moment of death: true when the last body-part hit
    // by the player struck the part named "NeckHead" (hits by others and explosions leave it alone).
    // The enemy's object still exists, at the place of death; the kit destroys it later.
    virtual void EnemyDied(EnemyAI& enemy, bool headShot) = 0;
    // The player character's hit points fell below 1. Called once.
    virtual void PlayerDied(PlayerCharacter& player) = 0;
    // The player fired a shot that spent a bullet (the weapon's loaded or reserve count is already
    // lowered; melee strikes spend nothing and are not reported).
    virtual void ShotFired(Weapon& weapon) = 0;
    // At level start, once the player's carrier exists: fill every slot (owned, reserve, loaded bullets,
    // stats) and the first weapon, then call `carrier.SelectFirstWeapon()`.
    virtual void SetUpWeapons(WeaponCarrier& carrier) = 0;
    // At level start: give the player's armor points (and `ArmorOwned`).
    virtual void SetUpArmor(PlayerCharacter& player) = 0;
    // Damage to the living player. The game decides where it goes (armor or hit points) by setting
    // `ArmorPoints` and `HitPoints`; the kit checks for death afterwards.
    virtual void DamagePlayer(PlayerCharacter& player, float amount) = 0;
};

}  // namespace fpskit
