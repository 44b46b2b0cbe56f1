// Spins its object slowly about its own up axis, a fixed step per frame.
#pragma once

#include "platform/engine/Component.h"

class Rotater : public engine::Component {
public:
    static constexpr float DegreesPerFrame = -0.5f;

    void Update() override;
};
