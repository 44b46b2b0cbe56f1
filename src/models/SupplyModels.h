// The store's supplies as models: an armor vest, a health kit and a box of ammunition. Each is centred on
// its middle with its front towards -z, +y up, sized as the real thing in metres.
#pragma once

#include <memory>

#include "platform/engine/render/Model.h"
#include "platform/engine/render/ModelBuilder.h"

namespace models {

// A plate carrier: front plate with three magazine pouches, shoulder straps, side bands and the back plate.
void BuildArmorVest(engine::ModelBuilder& builder);
// A red first-aid bag with a white cross, a zip round its lid and a carrying handle.
void BuildHealthKit(engine::ModelBuilder& builder);
// An olive ammunition can with its lid, handle and latch, a yellow band, and rounds standing on the lid.
void BuildAmmoBox(engine::ModelBuilder& builder);

std::shared_ptr<const engine::Model> ArmorVestModel();
std::shared_ptr<const engine::Model> HealthKitModel();
std::shared_ptr<const engine::Model> AmmoBoxModel();

}  // namespace models
