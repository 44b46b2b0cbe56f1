/*
 * Turns each damage report into a red flash, a direction arrow and a view kick, then lets the
 * flash and arrow die away frame by frame. Start subscribes Hurt to the player's damage; Hurt
 * raises flash_ and restarts arrowLeft_, and Update counts both down and redraws. The shooter is
 * kept as a world point, not as an object, so the arrow marks where the hit came from.
 */
#include "level/DamageFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/RectTransform.h"

void DamageFeedback::Start() {
    if (!player) player = engine::FindObjectOfType<fpskit::PlayerCharacter>();
    if (vignette) vignette->color.a = 0;
    if (arrow) arrow->gameObject().SetActive(false);
    if (!player) return;
    const engine::Ref<DamageFeedback> self(this);
    // The listener checks its Ref at each call and does nothing once that gives null.
    player->AddDamageListener([self](const fpskit::DamageTaken& damage) {
        if (DamageFeedback* live = self.get()) live->Hurt(damage);
    });
}

void DamageFeedback::Update() {
    // Real seconds, so the red fades even when the failure window stops the game.
    const float dt = engine::Time::unscaledDeltaTime();
    flash_ = std::max(flash_ - FlashFadePerSecond * dt, 0.0f);
    // Taking the larger of the two lets a flash fade down into the low-health glow instead of
    // below it.
    if (vignette) vignette->color.a = std::max(flash_, GlowNow());
    arrowLeft_ = std::max(arrowLeft_ - dt, 0.0f);
    ShowArrow();
}

void DamageFeedback::Hurt(const fpskit::DamageTaken& damage) {
    // From rest, a 20-point hit gives 0.3 + 0.2 = 0.5, which fades in about 0.42 s; a second one
    // at once reaches the 0.7 cap.
    flash_ = std::clamp(std::max(flash_, FlashLeast) + damage.amount * FlashPerPoint, 0.0f, FlashMost);
    if (vignette) vignette->color.a = flash_;
    // Damage without a source still flashes and kicks, but leaves an earlier arrow to run out.
    if (damage.from) {
        shooter_ = damage.from;
        arrowLeft_ = ArrowSeconds;
        ShowArrow();
    }
    // Hits knock the view up and to alternate sides, as a blow would.
    kickRight_ = !kickRight_;
    if (player) player->Kick(KickPitchDegrees, kickRight_ ? KickRollDegrees : -KickRollDegrees);
}

float DamageFeedback::GlowNow() const {
    if (!player || player->IsDead() || player->HitPoints() >= player->MaxHitPoints() * LowHealthShare) return 0;
    // The sine swings the factor between 0.5 and 1, so the glow moves between 0.11 and 0.22.
    const double beat = std::sin(engine::Time::unscaledTime() * LowHealthBeatsPerSecond * 2 * glm::pi<double>());
    return LowHealthGlow * static_cast<float>(0.75 + 0.25 * beat);
}

float DamageFeedback::BearingTo(engine::Vec3 point) const {
    if (!player) return 0;
    const engine::Transform& body = player->transform();
    const engine::Vec3 to = point - body.position();
    const float ahead = glm::dot(to, body.forward());
    const float side = glm::dot(to, body.right());
    // A point at, directly above or directly below the player has no bearing, so it counts as
    // ahead.
    if (std::abs(ahead) < 1e-4f && std::abs(side) < 1e-4f) return 0;
    // atan2 gives -180 to 180; a point to the left comes out as -90 and is returned as 270.
    const float degrees = glm::degrees(std::atan2(side, ahead));
    return degrees < 0 ? degrees + 360 : degrees;
}

void DamageFeedback::ShowArrow() {
    if (!arrow) return;
    const bool showing = arrowLeft_ > 0 && shooter_ && player;
    arrow->gameObject().SetActive(showing);
    if (!showing) return;
    // Worked out every frame, so the arrow keeps pointing at the shooter while the player turns.
    const float bearing = BearingTo(*shooter_);
    const float radians = glm::radians(bearing);
    if (auto* rect = arrow->gameObject().GetComponent<engine::RectTransform>()) {
        // Bearing 0 gives (0, -150) and bearing 90 gives (150, 0).
        rect->anchoredPosition = {std::sin(radians) * ArrowRadius, -std::cos(radians) * ArrowRadius};
    }
    // A bearing of 359.6 rounds to 360, which the remainder brings back to sprite 0.
    arrow->sprite = ArrowSprite + std::to_string(static_cast<int>(std::lround(bearing)) % 360);
    // Opaque for the first 0.75 s, then fades over the last 0.75 s.
    arrow->color.a = std::clamp(arrowLeft_ / (ArrowSeconds * 0.5f), 0.0f, 1.0f);
}
