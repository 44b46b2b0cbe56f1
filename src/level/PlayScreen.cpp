/*
 * Redraws the bars, counters and clock each frame from the player, the weapon in hand and
 * GameController, and sells ammunition and health kits. Update also notices a change of weapon,
 * stores it in the profile and decides when a purchase box is offered. Offering a box records the
 * spendable cash in tempCash, and the buy handlers test their price against that value. Sales go
 * through StorePurchase, whose reply corrects the gun or the kit count.
 */
#include "level/PlayScreen.h"

#include <algorithm>
#include <cmath>

#include "data/ProfileManager.h"
#include "level/GameController.h"
#include "data/NumberFormat.h"
#include "data/Saturating.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Animator.h"
#include "platform/fpskit/Weapon.h"
#include "platform/fpskit/WeaponCarrier.h"
#include "store/StorePurchase.h"

namespace {


// Runs init on each access, so no caller depends on another having done it first.
UserProfile& Record() {
    ProfileManager::init();
    return *ProfileManager::userProfile;
}

}  // namespace

// Id 9 falls in the gap between the two ranges and shows dashes instead of a count.
bool PlayScreen::ShowsAmmoCount(int32_t id) { return (id >= 2 && id <= 8) || (id >= 10 && id <= 12); }

// Narrower than ShowsAmmoCount: ids 10 to 12 show their count but never bring up the ammunition
// box.
bool PlayScreen::OffersAmmo(int32_t id) { return id >= 2 && id <= 8; }

void PlayScreen::OnEnable() {
    engine::Time::timeScale(1);
    ProfileManager::init();
    playerCharacter = engine::Ref<fpskit::PlayerCharacter>(engine::FindObjectOfType<fpskit::PlayerCharacter>());
    if (!playerCharacter) return;
    // Taken over here so that Update does not mistake the weapon already in hand for a change, and
    // so that Start draws the right icon.
    if (const fpskit::WeaponCarrier* carrier = Carrier()) weaponNumber = carrier->CurrentWeaponNumber();
    if (buyAmmo) buyAmmo->SetActive(false);
    if (buyHealth) buyHealth->SetActive(false);
    if (healthBar) healthBar->fillAmount = 0;
    if (armorBar) armorBar->fillAmount = 0;
    ShowHealthCount();
    AnimateHealthCount(false);
}

void PlayScreen::Start() { ChangeWeaponIcon(); }

void PlayScreen::Update() {
    // Without a player nothing else can be shown, so the search is repeated once a frame and
    // drawing begins on the frame after it succeeds.
    if (!playerCharacter) {
        playerCharacter = engine::Ref<fpskit::PlayerCharacter>(engine::FindObjectOfType<fpskit::PlayerCharacter>());
        return;
    }
    const fpskit::PlayerCharacter& player = *playerCharacter;
    // Hit points below nothing (a killing blow) read as an empty bar and 0, not as the last value shown.
    const float health = std::max(player.HitPoints(), 0.0f);
    // 50 hit points fill a quarter of the bar; anything above 200 stays at full.
    if (healthBar) healthBar->fillAmount = std::min(health / FullHealth, 1.0f);
    // Rounded up so that a player with 0.3 hit points left reads 1; 0 appears only when none are
    // left.
    if (TxtHealth) TxtHealth->text = std::to_string(static_cast<int32_t>(std::ceil(health)));
    if (player.ArmorPoints() >= 0 && armorBar) armorBar->fillAmount = player.ArmorPoints() / FullArmor;

    fpskit::WeaponCarrier* carrier = Carrier();
    // Comparing with the number last seen keeps the profile write and the icon change to the
    // frames where the weapon really changes.
    if (carrier && weaponNumber != 0 && weaponNumber != carrier->CurrentWeaponNumber()) {
        weaponNumber = carrier->CurrentWeaponNumber();
        Record().SelectedWeapon(weaponNumber);
        ChangeWeaponIcon();
    }

    // With a kit in the record the count pulses as a hint to use it; with none, a kit is offered
    // for sale.
    if (player.HitPoints() < LowHealth) {
        if (Record().Health() < 1) ShowHealthBox(true);
        else AnimateHealthCount(true);
    }

    if (const fpskit::Weapon* weapon = carrier ? carrier->CurrentWeapon() : nullptr) {
        if (TxtAmmo) {
            TxtAmmo->text = ShowsAmmoCount(weaponNumber)
                                ? std::to_string(weapon->LoadedBullets()) + " / " + std::to_string(weapon->ReserveAmmo())
                                : "-- / --";
        }
        // Asked every frame, so the box closes by itself once the reserve is filled or the player
        // changes to a weapon that offers no ammunition.
        ShowAmmoBox(weapon->ReserveAmmo() <= 0 && OffersAmmo(weaponNumber));
    }

    const GameController* controller = GameController::Instance.get();
    if (!controller) return;
    const std::string clock = FormatClock(controller->timer);
    // Split at the colon, not at a fixed place, because minutes can outgrow two digits: 6000
    // seconds read 100:00.
    minutes = clock.substr(0, clock.rfind(':'));
    seconds = clock.substr(clock.rfind(':') + 1);
    if (TxtTimer) TxtTimer->text = minutes + ":" + seconds;
    if (TxtEnemy) TxtEnemy->text = Format00(controller->enemyKilled) + " / " + Format00(controller->totalEnemy);
}

void PlayScreen::OnClick(const std::string& action) {
    if (action == "BUYAMMO") BuyAmmo();
    else if (action == "BUYHEALTH") BuyHealth();
    else if (action == "USEHEALTH") UseHealthItem();
    else if (action == "PAUSE") Pause();
}

void PlayScreen::UseHealthItem() {
    UserProfile& profile = Record();
    if (profile.Health() < 1) return;
    // A kit is spent only when the player is below their maximum, so a press at full health costs
    // nothing.
    if (playerCharacter && playerCharacter->HitPoints() < playerCharacter->MaxHitPoints()) {
        playerCharacter->Heal(HealthKitHeal, false);
        profile.Health(SaturatingSub(profile.Health(), 1));
        ShowHealthCount();
    }
    AnimateHealthCount(false);
}

// The result of the video is only logged, and only in debug mode; it changes nothing in the level.
void PlayScreen::CompleteMethod(bool completed) {
    if (ads::AdService::Instance().debug()) engine::Log::Line(std::string("Completed ") + (completed ? "True" : "False"));
}

void PlayScreen::ShowAmmoBox(bool state) {
    if (!state) {
        if (buyAmmo) buyAmmo->SetActive(false);
        return;
    }
    // The id check protects the index into the weapon records below.
    if (!buyAmmo || !WeaponProfile::IsCatalogueId(weaponNumber)) return;
    // Kept in the member because BuyAmmo tests this same sum instead of working it out again.
    tempCash = SpendableCash();
    const ::WeaponProfile& record = Record().WeaponProfile()[weaponNumber];
    if (tempCash < record.AmmoPrice()) return;
    buyAmmo->SetActive(true);
    if (TxtAmmoPrice) TxtAmmoPrice->text = std::to_string(record.AmmoPrice());
    if (TxtAmmoToAdd) TxtAmmoToAdd->text = std::to_string(record.AmmoToAdd());
}

void PlayScreen::ShowHealthBox(bool state) {
    if (!state) {
        if (buyHealth) buyHealth->SetActive(false);
        return;
    }
    if (!buyHealth) return;
    tempCash = SpendableCash();
    if (tempCash >= HealthKitPrice) buyHealth->SetActive(true);
}

void PlayScreen::ChangeWeaponIcon() {
    if (!weaponIcon) return;
    // A number without a sprite leaves the previous icon in place and is logged.
    if (weaponNumber < 0 || weaponNumber >= static_cast<int32_t>(weaponsIcon.size())) {
        engine::Log::Line("No HUD icon for weapon " + std::to_string(weaponNumber));
        return;
    }
    weaponIcon->sprite = weaponsIcon[weaponNumber];
}

void PlayScreen::AnimateHealthCount(bool state) {
    if (!HealthCount) return;
    if (engine::Animator* animator = HealthCount->GetComponent<engine::Animator>()) animator->SetBool(PulseParameter, state);
}

void PlayScreen::BuyAmmo() {
    if (WeaponProfile::IsCatalogueId(weaponNumber)) {
        UserProfile& profile = Record();
        ::WeaponProfile& record = profile.WeaponProfile()[weaponNumber];
        if (tempCash >= record.AmmoPrice()) {
            // The rounds and their price are one change of the save; rounds the save refuses leave the gun.
            const int32_t rounds = record.AmmoToAdd();
            // The callback holds a Ref instead of a bare pointer, so a reply that arrives after
            // the screen is gone does nothing.
            const engine::Ref<PlayScreen> self(this);
            StorePurchase::Make(StorePurchase::kPurchaseRefused, [&] {
                // The profile and the gun keep separate counts, so the same rounds go to both: the
                // record here, the reserve through AddReserve.
                record.Ammo(SaturatingAdd(record.Ammo(), rounds));
                profile.Cash(SaturatingSub(profile.Cash(), record.AmmoPrice()));
                AddReserve(rounds);
            }, [self, rounds](const bool done) {
                if (PlayScreen* screen = self.get(); screen && !done) screen->AddReserve(-rounds);
            });
        }
    }
    // The box closes whether or not a sale was made; Update opens it again if the reserve is still
    // empty and the cash suffices.
    ShowAmmoBox(false);
}

void PlayScreen::AddReserve(const int32_t rounds) {
    fpskit::WeaponCarrier* carrier = Carrier();
    if (!carrier) return;
    fpskit::Weapon& weapon = *carrier->CurrentWeapon();
    // Held at zero or above: taking back 30 rounds when only 20 are left gives 0, not -10.
    weapon.ReserveAmmo(std::max(0, SaturatingAdd(weapon.ReserveAmmo(), rounds)));
}

void PlayScreen::BuyHealth() {
    // tempCash is the sum found when a box was last offered, not a fresh count.
    if (tempCash >= HealthKitPrice) {
        UserProfile& profile = Record();
        // The kit and its price are one change of the save; the count shows what the save holds.
        const engine::Ref<PlayScreen> self(this);
        StorePurchase::Make(StorePurchase::kPurchaseRefused, [&] {
            profile.Health(SaturatingAdd(profile.Health(), 1));
            profile.Cash(SaturatingSub(profile.Cash(), HealthKitPrice));
        }, [self](bool) {
            if (PlayScreen* screen = self.get()) screen->ShowHealthCount();
        });
        // Drawn now for a quick answer to the press, and again in the callback once the outcome is
        // known.
        ShowHealthCount();
    }
    ShowHealthBox(false);
}

void PlayScreen::Pause() {
    if (GameController* controller = GameController::Instance.get()) controller->doAction(ActionType::PAUSE);
    const engine::Ref<PlayScreen> self(this);
    ads::AdService::Instance().showRewardedVideo([self](bool completed) {
        // If the screen is gone by the time the video ends, the same log line is written without
        // it.
        if (PlayScreen* screen = self.get()) screen->CompleteMethod(completed);
        else if (ads::AdService::Instance().debug()) engine::Log::Line(std::string("Completed ") + (completed ? "True" : "False"));
    });
}

void PlayScreen::ShowHealthCount() {
    if (TxtHealthCount) TxtHealthCount->text = std::to_string(Record().Health());
}

// Saved cash plus the controller's cash for this level, stopping at the 32-bit limit. Without a
// controller only the saved cash counts.
int32_t PlayScreen::SpendableCash() const {
    const GameController* controller = GameController::Instance.get();
    return SaturatingAdd(Record().Cash(), controller ? controller->cash : 0);
}

// Null both when there is no player and when the player has no carrier, so callers need a single
// test.
fpskit::WeaponCarrier* PlayScreen::Carrier() const {
    return playerCharacter ? playerCharacter->GetComponent<fpskit::WeaponCarrier>() : nullptr;
}
