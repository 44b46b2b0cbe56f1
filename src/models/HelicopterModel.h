// The transport helicopter of the opening flight: a fuselage with its glazed nose, tail boom and fin,
// skids, and the two rotors as separate models so that they can turn.
#pragma once

#include <memory>

#include "platform/engine/render/Model.h"

namespace models {

// The helicopter without its rotors; it faces +z with the skids' bottom 1.3 m below its origin.
std::shared_ptr<const engine::Model> HelicopterBody();
// The main rotor's blades and hub, turning about +y at kMainRotorHub.
std::shared_ptr<const engine::Model> HelicopterMainRotor();
// The tail rotor, turning about +x at kTailRotorHub.
std::shared_ptr<const engine::Model> HelicopterTailRotor();

inline constexpr engine::Vec3 kMainRotorHub{0, 1.75f, 0.1f};
inline constexpr engine::Vec3 kTailRotorHub{0.32f, 0.75f, -7.3f};

}  // namespace models
