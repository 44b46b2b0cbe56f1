// The HUD's answer to the player's own hits: a marker at the crosshair and a tick for every shot that lands
// on an enemy, a red marker and a ring for a head shot.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/fpskit/ShotHit.h"

class HitFeedback : public engine::Component {
public:
    // Seconds a marker stays up after the last hit, fading over the last part.
    static constexpr float MarkerSeconds = 0.35f;
    static constexpr float FadeSeconds = 0.15f;
    static constexpr const char* HitSound = "hitmarker";
    static constexpr const char* HeadShotSound = "headshot";

    // The marker of a body hit, and the marker of a head shot.
    engine::Ref<engine::GameObject> hitmarker;
    engine::Ref<engine::GameObject> headMarker;

    void Start() override;
    void Update() override;

    // One struck thing: only hits on an enemy show a marker and sound.
    void ShowHit(const fpskit::ShotHit& hit);

private:
    void Refresh();
    // Up while time is left, fading out over the last FadeSeconds.
    static void ShowFor(const engine::Ref<engine::GameObject>& marker, float secondsLeft);

    float hitLeft_ = 0;
    float headLeft_ = 0;
    // A shotgun's pellets land in one frame: one tick for all of them.
    int64_t soundFrame_ = -1;
};
