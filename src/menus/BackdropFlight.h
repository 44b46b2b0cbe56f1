// The menu's slow flight around the compound: the camera circles it high up, always looking at its middle.
#pragma once

#include "platform/engine/Component.h"

class BackdropFlight : public engine::Component {
public:
    engine::Vec3 centre{0, 2, 0};
    float radius = 40;
    float height = 10;
    // Degrees of the circle flown each second, and where on it the flight starts.
    float degreesPerSecond = 2.5f;
    float startDegrees = 200;

    void Start() override;
    void Update() override;

private:
    void PlaceAt(float degrees);
    float degrees_ = 0;
};
