/*
 * Moves the helicopter along a straight line that slows towards its end, spins both rotors
 * meanwhile, and asks the loader for the next scene on arrival.
 */
#include "level/HelicopterFlight.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

constexpr float kTailRotorRatio = 3;

}  // namespace

void HelicopterFlight::Start() {
    transform().position(from);
    transform().LookAt(to);
    StartCoroutine(Fly());
}

void HelicopterFlight::Update() {
    // At the default 5 turns per second this is 1800 degrees a second.
    if (rotor) rotor->transform().Rotate({0, 360 * rotorSpeed * engine::Time::deltaTime(), 0});
    if (tailRotor) tailRotor->transform().Rotate({360 * kTailRotorRatio * rotorSpeed * engine::Time::deltaTime(), 0, 0});
}

engine::Routine HelicopterFlight::Fly() {
    float flown = 0;
    // A flight time of zero or less skips the loop, so it is never divided by, and loading starts
    // at once.
    while (flown < flightSeconds) {
        co_await engine::NextFrame{};
        flown += engine::Time::deltaTime();
        const float share = std::clamp(flown / flightSeconds, 0.0f, 1.0f);
        // Eases into the landing zone.
        const float eased = 1 - (1 - share) * (1 - share);
        // Halfway through the time the share is 0.5 and eased is 0.75, so three quarters of the
        // way is covered.
        transform().position(from + (to - from) * eased);
    }
    if (loader) loader->LoadScene();
}
