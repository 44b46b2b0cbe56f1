#include "menus/BackdropFlight.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void BackdropFlight::Start() {
    degrees_ = startDegrees;
    PlaceAt(degrees_);
}

void BackdropFlight::Update() {
    // On the wall clock: the menu may freeze game time, the view keeps drifting.
    degrees_ = std::fmod(degrees_ + degreesPerSecond * engine::Time::unscaledDeltaTime(), 360.0f);
    PlaceAt(degrees_);
}

void BackdropFlight::PlaceAt(float degrees) {
    const float angle = glm::radians(degrees);
    const engine::Vec3 at = centre + engine::Vec3(std::cos(angle) * radius, height, std::sin(angle) * radius);
    transform().position(at);
    transform().LookAt(centre);
}
