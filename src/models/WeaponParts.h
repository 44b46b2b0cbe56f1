// The catalogue's weapons as models: each weapon's builder puts its fixed parts, its moving piece and its
// magazine into three builders, which the hand view keeps apart and the showroom puts into one.
#pragma once

#include "models/DetailLevels.h"
#include "platform/engine/render/ModelBuilder.h"

namespace models {

struct WeaponParts {
    engine::ModelBuilder& body;
    engine::ModelBuilder& moving;
    engine::ModelBuilder& magazine;
};

// Firearms: the origin is at the grip under the trigger; +z is the aim, +y up, +x to the right.
void BuildM1911(const WeaponParts& parts);
void BuildShotgun(const WeaponParts& parts);
void BuildMp5(const WeaponParts& parts);
void BuildAk47(const WeaponParts& parts);
void BuildM4(const WeaponParts& parts);
void BuildSniper(const WeaponParts& parts);
// The same rifle with its outline and colours but few parts, for the soldiers, seen from metres away.
void BuildAk47Distant(engine::ModelBuilder& builder, Detail detail);

// Blades and tools: the origin is at the hand on the handle.
void BuildKnife(const WeaponParts& parts);
void BuildKatana(const WeaponParts& parts);
void BuildShield(const WeaponParts& parts);
void BuildFlashlight(const WeaponParts& parts);

// The bow (origin at the grip, string towards -z) and the grenades (origin at the centre).
void BuildBow(const WeaponParts& parts);
void BuildArrow(engine::ModelBuilder& builder);
void BuildPineappleGrenade(const WeaponParts& parts);
void BuildRoundGrenade(const WeaponParts& parts);
void BuildCanisterGrenade(const WeaponParts& parts);

// Small things that fly: the empty case of a pistol or rifle, a shotgun shell.
void BuildCartridgeCase(engine::ModelBuilder& builder);
void BuildShotgunShell(engine::ModelBuilder& builder);

}  // namespace models
