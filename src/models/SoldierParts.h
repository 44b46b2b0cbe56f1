// The parts of the soldier's figure, each built at the detail its size on the picture asks for; every
// part's origin is the joint it turns about.
#pragma once

#include "models/DetailLevels.h"
#include "platform/engine/render/Material.h"

namespace models {

// From the hips up: belt, chest in a vest with pouches and a radio pack, collar and shoulders.
void BuildChest(engine::ModelBuilder& b, Detail detail);
// Neck, head and face; the helmet with its goggles, or the cap over the hair.
void BuildHelmetedHead(engine::ModelBuilder& b, Detail detail, const engine::Material& skin);
void BuildCappedHead(engine::ModelBuilder& b, Detail detail, const engine::Material& skin);
// Limbs, from the joint down: shoulder to elbow, elbow to glove, hip to knee, knee to boot sole.
void BuildUpperArm(engine::ModelBuilder& b, Detail detail);
void BuildForearm(engine::ModelBuilder& b, Detail detail);
void BuildThigh(engine::ModelBuilder& b, Detail detail);
void BuildShin(engine::ModelBuilder& b, Detail detail);

}  // namespace models
