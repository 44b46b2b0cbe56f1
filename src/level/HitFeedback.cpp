/*
 * Shows a marker and plays a sound when the player's shots strike an enemy. Start subscribes
 * ShowHit to the weapon carrier; ShowHit sets a countdown for the matching marker, and Update runs
 * both countdowns down. Refresh derives visibility and fade from the time left.
 */
#include "level/HitFeedback.h"

#include <algorithm>

#include "platform/engine/Audio.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/fpskit/WeaponCarrier.h"

void HitFeedback::Start() {
    if (hitmarker) hitmarker->SetActive(false);
    if (headMarker) headMarker->SetActive(false);
    fpskit::WeaponCarrier* carrier = engine::FindObjectOfType<fpskit::WeaponCarrier>();
    if (!carrier) return;
    const engine::Ref<HitFeedback> self(this);
    carrier->AddHitListener([self](const fpskit::ShotHit& hit) {
        if (HitFeedback* live = self.get()) live->ShowHit(hit);
    });
}

void HitFeedback::Update() {
    // Real seconds, so a marker of the shot that ended the level or opened a window still goes.
    const float dt = engine::Time::unscaledDeltaTime();
    hitLeft_ = std::max(hitLeft_ - dt, 0.0f);
    headLeft_ = std::max(headLeft_ - dt, 0.0f);
    Refresh();
}

void HitFeedback::ShowHit(const fpskit::ShotHit& hit) {
    if (!hit.OnEnemy()) return;
    // The head-shot marker takes the place of the plain one.
    (hit.head ? headLeft_ : hitLeft_) = MarkerSeconds;
    // Only a head shot clears the other marker; a body hit just after one leaves both showing.
    if (hit.head) hitLeft_ = 0;
    Refresh();
    // Markers are renewed for each hit, but the first enemy hit of a frame decides which sound
    // plays.
    if (soundFrame_ == engine::Time::frameCount()) return;
    soundFrame_ = engine::Time::frameCount();
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot(hit.head ? HeadShotSound : HitSound);
}

void HitFeedback::Refresh() {
    ShowFor(hitmarker, hitLeft_);
    ShowFor(headMarker, headLeft_);
}

void HitFeedback::ShowFor(const engine::Ref<engine::GameObject>& marker, float secondsLeft) {
    if (!marker) return;
    marker->SetActive(secondsLeft > 0);
    // Above 0.15 s left the marker is opaque; at 0.075 s it is half faded.
    if (auto* image = marker->GetComponent<engine::Image>()) image->color.a = std::clamp(secondsLeft / FadeSeconds, 0.0f, 1.0f);
}
