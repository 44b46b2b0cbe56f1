// Wakes the enemies placed, inactive, under its object once the player comes within reach.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class EnemyGenrator : public engine::Component {
public:
    static constexpr float WakeDistance = 60;

    std::vector<engine::Ref<engine::GameObject>> enemies;
    engine::Ref<engine::GameObject> playerObj;

    void Start() override;
    void Update() override;
};
