// The sprites that are pictures of the game's models: every catalogue weapon ("weapon_<id>", the unarmed
// slot as a fist) and the supplies ("supply_armor", "supply_kit", "supply_ammo"), each with the pose
// it is photographed in.
#pragma once

namespace models {

inline constexpr const char* kArmorPicture = "supply_armor";
inline constexpr const char* kHealthKitPicture = "supply_kit";
inline constexpr const char* kAmmoBoxPicture = "supply_ammo";

// Names the models for the back end's picture studio; nothing is built until a sprite is first shown.
void RegisterItemPictures();

}  // namespace models
