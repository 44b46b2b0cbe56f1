// The player's gloved hands and sleeves as they hold a weapon, placed by the weapon's grips.
#pragma once

#include "platform/engine/render/ModelBuilder.h"

namespace models {

enum class HandShape { Grip, Support, Fist };

// A hand closed round a handle that runs along the place's upright axis, with the forearm going back
// (towards -z) out of the view. The left hand is the mirror of the right.
void BuildHand(engine::ModelBuilder& builder, const engine::Place& grip, bool left, HandShape shape);
// The same closed hand cut off at its cuff, for the unarmed slot's picture.
void BuildFist(engine::ModelBuilder& builder, const engine::Place& place, bool left);

}  // namespace models
