// Keeps its object at an offset from a target and turned towards it (a chase camera).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class TransformFollower : public engine::Component {
public:
    enum class Space { World = 0, Self = 1 };

    engine::Ref<engine::GameObject> target;
    engine::Vec3 offsetPosition{0, 0, 0};
    Space offsetPositionSpace = Space::Self;
    bool lookAt = true;

    void Start() override;
    void Update() override;

    void Refresh();
};
