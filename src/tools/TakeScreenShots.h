// A developer aid: each press of Z saves the screen as a numbered PNG file at a fixed 1280x800 size.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class TakeScreenShots : public engine::Component {
public:
    static constexpr const char* COUNTER_KEY = "number";
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 800;

    std::string resolution;

    void Update() override;
};
