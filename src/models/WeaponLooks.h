// Each catalogue weapon's look: the models of its parts, how it sits in the player's hands and how it
// moves, and the whole weapon for the store's showroom.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/render/Model.h"
#include "platform/fpskit/HeldLook.h"

namespace models {

// The look of catalogue weapon `id` in the player's hands (the unarmed slot shows fists); an id outside
// the catalogue gets no look, so the kit shows its plain block.
fpskit::HeldLook HeldLookOf(int32_t id);

// The whole weapon in one model, centred on its middle, for the showroom and the HUD's pictures; null for
// an id outside the catalogue and for the unarmed slot.
std::shared_ptr<const engine::Model> WeaponModelOf(int32_t id);

// The rifle a soldier carries.
std::shared_ptr<const engine::Model> SoldierRifle();

}  // namespace models
