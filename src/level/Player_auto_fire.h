// Aim-to-shoot: while the player's aim rests on an enemy's body, the weapon in hand fires half a second later.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/RaycastHit.h"

class Player_auto_fire : public engine::Component {
public:
    static constexpr float FireDelaySeconds = 0.5f;
    static constexpr float AimScale = 20;
    static constexpr const char* EnemyTag = "Flesh";

    engine::RaycastHit hit;
    engine::Ref<engine::GameObject> hitmark;

    void Start() override;
    void Update() override;

    void firelate();
};
