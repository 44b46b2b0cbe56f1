/*
 * Start fixes a world point near the object and a height at half the screen; Update lifts that
 * height with game time, while OnGUI projects the point for the column alone and draws the text
 * there.
 */
#include "level/ScoreFX.h"

#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"

void ScoreFX::Start() {
    const int32_t a = engine::Random::Range(-1, 1);
    const int32_t b = engine::Random::Range(-1, 1);
    PointPosition = transform().position() + engine::Vec3(static_cast<float>(a), 0, static_cast<float>(b));
    targY = static_cast<float>(engine::Screen::height() / 2);
}

void ScoreFX::Update() { targY -= engine::Time::deltaTime() * RiseSpeed; }

void ScoreFX::OnGUI() {
    const engine::Camera* camera = engine::Camera::main();
    const float x = camera ? camera->WorldToScreenPoint(PointPosition).x : 0;
    // Grows every GUI pass, not every frame: more passes fade the text sooner.
    GetHitEffect += engine::Time::deltaTime() * FadeSpeed;
    engine::Color tint = Orange;
    // Alpha is 1 once GetHitEffect reaches 50 and 0 at 57; before that it lies above 1, for
    // example 2 at 43.
    tint.a = (GetHitEffect - FadeStart) / -FadeLength + 1;
    engine::GUI::color = tint;
    engine::GUI::skin = PointSkin;
    engine::GUI::Label({x, targY, LabelWidth, LabelHeight}, Point);
}
