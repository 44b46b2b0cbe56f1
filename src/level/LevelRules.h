// The game's own rules inside the first-person kit: kill pay, player death, spent ammunition,
// weapon and armor set-up from the player's record, and armor soaking up damage.
#pragma once

#include "platform/engine/Component.h"
#include "platform/fpskit/GameRules.h"
#include "platform/fpskit/WeaponStats.h"

class LevelRules : public engine::Component, public fpskit::GameRules {
public:
    static constexpr float PopupSeconds = 2;
    static constexpr const char* HeadShotText = "Head Shot \n +50";
    static constexpr const char* KillText = "+20";
    // The weapon the player holds when the record names the unarmed slot.
    static constexpr int32_t DefaultWeapon = 2;

    // Missions from this one on meet the enemies at their hardest.
    static constexpr float HardestMission = 30;

    void Start() override;

    void EnemyDied(fpskit::EnemyAI& enemy, bool headShot) override;
    void PlayerDied(fpskit::PlayerCharacter& player) override;
    void ShotFired(fpskit::Weapon& weapon) override;
    void SetUpWeapons(fpskit::WeaponCarrier& carrier) override;
    void SetUpArmor(fpskit::PlayerCharacter& player) override;
    void DamagePlayer(fpskit::PlayerCharacter& player, float amount) override;

    // The kit's figures for catalogue id `id` (0 to 14).
    static fpskit::WeaponStats StatsOf(int32_t id);

    std::string TypeName() const override { return "LevelRules"; }
};
