// The opening flight: carries the helicopter from its start to the landing zone, then leaves for the level.
#pragma once

#include "menus/LoadGameScene.h"
#include "platform/engine/Component.h"

class HelicopterFlight : public engine::Component {
public:
    engine::Vec3 from{0, 30, -120};
    engine::Vec3 to{0, 12, 0};
    float flightSeconds = 12;
    // Turns of the rotor per second.
    float rotorSpeed = 5;
    engine::Ref<engine::GameObject> rotor;
    // Turns about its own x at three times the main rotor's speed.
    engine::Ref<engine::GameObject> tailRotor;
    engine::Ref<LoadGameScene> loader;

    void Start() override;
    void Update() override;

private:
    engine::Routine Fly();
};
