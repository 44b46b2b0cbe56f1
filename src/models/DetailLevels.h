// A model seen from near and far alike is built more than once, as finely as its size on the picture asks:
// every detail close up, fewer segments and no small parts at a middle distance, plain blocks and bars far
// away. The renderer picks the build by the model's size on the picture.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/render/ModelBuilder.h"

namespace models {

enum class Detail { Full, Middle, Far };

// A figure shows its full build while a metre of it covers at least this many pixels on the picture (a
// soldier then stands 160 px tall or more), its middle build down to the next size, its far build below.
inline constexpr float kMiddleBelowPixelsPerMetre = 90.0f;
inline constexpr float kFarBelowPixelsPerMetre = 45.0f;

// Bevels narrower than this are left sharp in the middle build: under two pixels wide there.
inline constexpr float kNarrowestMiddleBevel = 0.025f;

using DetailedFill = std::function<void(engine::ModelBuilder&, Detail)>;

// The model built under this name at every detail, shared for the run; each lighter build is drawn below
// its size in pixels per metre, counted on the detailed model's radius.
std::shared_ptr<const engine::Model> SharedInLevels(const std::string& name, const DetailedFill& fill);

// The bevel a part keeps at this detail: all of it in the full build, only the wide ones in the middle
// build, none far away.
float BevelAt(Detail detail, float bevel);

}  // namespace models
