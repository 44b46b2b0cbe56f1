// Aim-to-shoot: while the player's aim rests on an enemy the weapon in hand would strike, it fires half a
// second later.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/RaycastHit.h"

namespace fpskit {
class WeaponCarrier;
}

class Player_auto_fire : public engine::Component {
public:
    static constexpr float FireDelaySeconds = 0.5f;
    // The aim sees as far as the level goes: an enemy far away still draws fire.
    static constexpr float AimReach = 1e6f;

    engine::RaycastHit hit;
    // The HUD's hit marker: hidden when the level starts; real hits show it (HitFeedback), not aiming.
    engine::Ref<engine::GameObject> hitmark;

    void Start() override;
    void Update() override;

    void firelate();

private:
    // The aim finds what a shot finds: a living enemy's body part, through the walking capsule that
    // shots pass through.
    bool AimsAtEnemy(const fpskit::WeaponCarrier& carrier);
    fpskit::WeaponCarrier* Carrier() const;
};
