// What the player sees of being hurt: the screen's edges flash red and fade, an arrow by the crosshair
// points towards whoever fired, and the view jolts. (The kit plays the hurt sound.)
#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/fpskit/PlayerCharacter.h"

class DamageFeedback : public engine::Component {
public:
    // Vignette strength: a light hit still shows, a heavy one shows more, never a red-out.
    static constexpr float FlashLeast = 0.3f;
    static constexpr float FlashPerPoint = 0.01f;
    static constexpr float FlashMost = 0.7f;
    static constexpr float FlashFadePerSecond = 1.2f;
    // Badly hurt (below this share of full health), the edges keep a faint red that beats slowly.
    static constexpr float LowHealthShare = 0.25f;
    static constexpr float LowHealthGlow = 0.22f;
    static constexpr float LowHealthBeatsPerSecond = 1.2f;
    static constexpr float ArrowSeconds = 1.5f;
    // Canvas units from the crosshair to the arrow.
    static constexpr float ArrowRadius = 150;
    static constexpr float KickPitchDegrees = -2.0f;
    static constexpr float KickRollDegrees = 1.2f;
    static constexpr const char* ArrowSprite = "damage_arrow_";

    engine::Ref<engine::Image> vignette;
    engine::Ref<engine::Image> arrow;
    engine::Ref<fpskit::PlayerCharacter> player;

    void Start() override;
    void Update() override;

    void Hurt(const fpskit::DamageTaken& damage);
    // Degrees clockwise from straight ahead of the player to a world point (0 ahead, 90 to the right).
    float BearingTo(engine::Vec3 point) const;

private:
    void ShowArrow();
    // The vignette's least strength now: the low-health glow while badly hurt and alive, else none.
    float GlowNow() const;

    float flash_ = 0;
    float arrowLeft_ = 0;
    std::optional<engine::Vec3> shooter_;
    bool kickRight_ = false;
};
