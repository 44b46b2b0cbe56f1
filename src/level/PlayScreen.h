// The in-level HUD: health and armor bars, ammunition, kills and time, and the field shop for
// ammunition and health kits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/fpskit/PlayerCharacter.h"

namespace fpskit {
class WeaponCarrier;
}

class PlayScreen : public engine::Component {
public:
    static constexpr float FullHealth = 200;
    static constexpr float FullArmor = 100;
    static constexpr float LowHealth = 50;
    static constexpr int32_t HealthKitPrice = 150;
    static constexpr float HealthKitHeal = 50;
    static constexpr const char* PulseParameter = "ManualScale";

    engine::Ref<engine::GameObject> buyAmmo;
    engine::Ref<engine::GameObject> buyHealth;
    engine::Ref<engine::GameObject> HealthCount;
    engine::Ref<engine::Text> TxtEnemy;
    engine::Ref<engine::Text> TxtTimer;
    engine::Ref<engine::Text> TxtHealthCount;
    // The player's hit points as a number beside the bar.
    engine::Ref<engine::Text> TxtHealth;
    engine::Ref<engine::Text> TxtAmmo;
    engine::Ref<engine::Text> TxtAmmoPrice;
    engine::Ref<engine::Text> TxtAmmoToAdd;
    engine::Ref<engine::Image> healthBar;
    engine::Ref<engine::Image> armorBar;
    engine::Ref<engine::Image> weaponIcon;
    // Sprite names indexed by catalogue id.
    std::vector<std::string> weaponsIcon;
    int32_t weaponNumber = 2;
    int32_t tempCash = 0;
    engine::Ref<fpskit::PlayerCharacter> playerCharacter;
    std::string minutes;
    std::string seconds;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void OnClick(const std::string& action);
    void UseHealthItem();
    void CompleteMethod(bool completed);

    // Ids whose ammunition the HUD counts: the firearms, the bow and the grenades.
    static bool ShowsAmmoCount(int32_t id);
    // Ids whose empty reserve offers the ammunition box: the firearms and the bow.
    static bool OffersAmmo(int32_t id);

private:
    void ShowAmmoBox(bool state);
    void ShowHealthBox(bool state);
    void ChangeWeaponIcon();
    void AnimateHealthCount(bool state);
    void BuyAmmo();
    void BuyHealth();
    // Adds rounds to (or, negative, takes them from) the reserve of the weapon in hand.
    void AddReserve(int32_t rounds);
    void Pause();
    void ShowHealthCount();
    int32_t SpendableCash() const;
    fpskit::WeaponCarrier* Carrier() const;
};
