// The score popup of a kill: orange text that rises from mid-screen above the kill's place and fades.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Gui.h"

class ScoreFX : public engine::Component {
public:
    static constexpr float RiseSpeed = 200;
    static constexpr float FadeSpeed = 20;
    static constexpr float FadeStart = 50;
    static constexpr float FadeLength = 7;
    static constexpr float LabelWidth = 100;
    static constexpr float LabelHeight = 80;
    static constexpr engine::Color Orange{0.9647059f, 0.50980395f, 0.023529412f, 1};

    std::string Point;
    float GetHitEffect = 0;
    float targY = 0;
    engine::Vec3 PointPosition{0};
    engine::GUISkin PointSkin;

    void Start() override;
    void Update() override;
    void OnGUI() override;
};
