/*
 * Answers the shooter kit's questions and events with this game's own data. Set-up calls copy the
 * player's record into weapon slots and armour, and shots are written back to that record as they
 * are fired. Deaths are passed to the running GameController, which keeps the counters and the
 * level's state. Methods that use the profile call ProfileManager::init first, so they don't
 * depend on which of them runs first.
 */
#include "level/LevelRules.h"

#include <array>
#include <string>

#include "data/ProfileManager.h"
#include "level/GameController.h"
#include "data/Saturating.h"
#include "level/ScoreFX.h"
#include "models/WeaponLooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace {


fpskit::WeaponKind KindOf(int32_t id) {
    using fpskit::WeaponKind;
    switch (id) {
    case 0: return WeaponKind::Unarmed;
    case 1: case 9: case 13: case 14: return WeaponKind::Melee;
    case 3: return WeaponKind::Shotgun;
    case 8: return WeaponKind::Bow;
    case 10: case 11: case 12: return WeaponKind::Grenade;
    // Within the catalogue this covers ids 2 and 4 to 7, the pistol, automatic and sniper weapons.
    default: return WeaponKind::Firearm;
    }
}

// What each weapon of the catalogue sounds like: its shot or swing, its reload and its dry trigger.
struct WeaponSounds {
    const char* shot;
    const char* reload;
    const char* empty;
};

// Indexed by catalogue id, so the rows must stay in the catalogue's order.
constexpr std::array<WeaponSounds, WeaponProfile::Count> kWeaponSounds{{
    {"", "", ""},                                          // unarmed
    {"swing", "", ""},                                     // knife
    {"shot_pistol", "reload_pistol", "empty_click"},       // M1911
    {"shot_shotgun", "reload_shotgun", "empty_heavy"},     // shotgun
    {"shot_smg", "reload", "empty_click"},                 // MP5
    {"shot_ak", "reload", "empty_heavy"},                  // AK47
    {"shot_rifle", "reload", "empty_heavy"},               // M4
    {"shot_sniper", "reload_sniper", "empty_heavy"},       // sniper
    {"bow", "reload_bow", ""},                             // bow
    {"swing_heavy", "", ""},                               // katana
    {"throw", "", ""},                                     // frag grenades
    {"throw", "", ""},
    {"throw", "", ""},
    {"swing_heavy", "", ""},                               // shield
    {"swing", "", ""},                                     // flashlight
}};

}  // namespace

fpskit::WeaponStats LevelRules::StatsOf(int32_t id) {
    fpskit::WeaponStats stats;
    // An id outside the catalogue gets default stats; the check also guards the table lookups
    // below.
    if (!WeaponProfile::IsCatalogueId(id)) return stats;
    stats.name = std::string(WeaponProfile::WeaponNames[id]);
    stats.kind = KindOf(id);
    stats.damage = static_cast<float>(WeaponProfile::Damages[id]);
    stats.range = WeaponProfile::Ranges[id];
    stats.fireRate = WeaponProfile::FireRates[id];
    stats.clipSize = WeaponProfile::ClipSizes[id];
    const WeaponSounds& sounds = kWeaponSounds[static_cast<size_t>(id)];
    stats.sound = sounds.shot;
    stats.reloadSound = sounds.reload;
    stats.emptySound = sounds.empty;
    return stats;
}

void LevelRules::Start() {
    ProfileManager::init();
    const float mission = static_cast<float>(ProfileManager::userProfile->SelectedMission());
    // Mission 1 gives difficulty 0 and HardestMission gives 1, with even steps between; a later
    // mission would pass a value above 1.
    fpskit::EnemyDirector::Of(gameObject().scene()).Difficulty((mission - 1) / (HardestMission - 1));
}

void LevelRules::EnemyDied(fpskit::EnemyAI& enemy, bool headShot) {
    const engine::Vec3 place = enemy.transform().position();
    if (enemy.scorePopup) {
        if (engine::GameObject* popup = engine::Instantiate(enemy.scorePopup, place, engine::Quat(1, 0, 0, 0))) {
            if (ScoreFX* score = popup->GetComponent<ScoreFX>()) score->Point = headShot ? HeadShotText : KillText;
            popup->transform().position(place);
            // The popup is removed after PopupSeconds, so popups don't pile up in the scene.
            engine::Destroy(*popup, PopupSeconds);
        }
    }
    // Outside the popup block, so an enemy without a popup still pays and counts as a kill.
    if (GameController* controller = GameController::Instance.get()) controller->CountEnemyDeath(headShot);
}

void LevelRules::PlayerDied(fpskit::PlayerCharacter& /*player*/) {
    if (GameController* controller = GameController::Instance.get()) controller->doAction(ActionType::FAIL);
}

void LevelRules::ShotFired(fpskit::Weapon& weapon) {
    const int32_t id = weapon.Number();
    if (!WeaponProfile::IsCatalogueId(id)) return;
    ProfileManager::init();
    ::WeaponProfile& record = ProfileManager::userProfile->WeaponProfile()[id];
    // The record drops by one at each shot, not at a reload, so it holds loaded and reserve
    // bullets together.
    record.Ammo(SaturatingSub(record.Ammo(), 1));
}

void LevelRules::SetUpWeapons(fpskit::WeaponCarrier& carrier) {
    ProfileManager::init();
    UserProfile& profile = *ProfileManager::userProfile;
    // Id 0 is unarmed; it is replaced by the default in the profile itself, so the change outlasts
    // this call.
    if (profile.SelectedWeapon() == 0) profile.SelectedWeapon(DefaultWeapon);
    int32_t first = profile.SelectedWeapon();
    if (!WeaponProfile::IsCatalogueId(first)) {
        engine::Log::Line("Selected weapon " + std::to_string(first) + " is not in the catalogue; starting unarmed");
        // An unknown id falls back to unarmed for this set-up only; the profile keeps its value.
        first = 0;
    }
    carrier.FirstWeapon(first);
    // Stops at the smaller of the two counts, so neither the slots nor the records are read past
    // their end.
    for (int32_t i = 0; i < fpskit::WeaponCarrier::SlotCount && i < WeaponProfile::Count; ++i) {
        fpskit::Weapon& slot = carrier.Slot(i);
        const ::WeaponProfile& record = profile.WeaponProfile()[i];
        slot.Number(i);
        slot.Owned(record.IsBought());
        // The whole recorded amount goes into reserve and the clip starts empty, so no bullet is
        // counted twice. With 100 recorded and 12 fired, the next set-up gives 88 in reserve and
        // none loaded.
        slot.ReserveAmmo(record.Ammo());
        slot.LoadedBullets(0);
        slot.Stats(StatsOf(i));
        slot.Look(models::HeldLookOf(i));
    }
    // Comes last, once the slots are filled, so the chosen weapon already has its stats,
    // ammunition and look.
    carrier.SelectFirstWeapon();
}

void LevelRules::SetUpArmor(fpskit::PlayerCharacter& player) {
    ProfileManager::init();
    const bool owned = ProfileManager::userProfile->Armor();
    player.ArmorOwned(owned);
    // Owned armour starts at half of full health, 50 points for a player with 100, whatever was
    // left before.
    player.ArmorPoints(owned ? player.MaxHitPoints() / 2 : 0);
}

void LevelRules::DamagePlayer(fpskit::PlayerCharacter& player, float amount) {
    // A hit goes wholly to armour or wholly to health and is not split: with 5 armour points left,
    // a hit of 20 leaves health unchanged.
    if (player.ArmorOwned() && player.ArmorPoints() > 0) player.ArmorPoints(player.ArmorPoints() - amount);
    else player.HitPoints(player.HitPoints() - amount);
}
