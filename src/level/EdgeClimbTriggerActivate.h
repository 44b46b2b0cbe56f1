// Switches on an edge-climbing trigger once something walks into this one.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/physics/Collider.h"

class EdgeClimbTriggerActivate : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> triggerToActivate;

    void OnTriggerEnter(engine::Collider& other) override;
};
