// A weapon slot's figures, handed to the kit by the game from its own catalogue.
#pragma once

#include <cstdint>
#include <string>

namespace fpskit {

// How a weapon is used. The kit knows no catalogue: the game says which slot is which kind.
enum class WeaponKind {
    Unarmed,   // nothing in hand; Fire does nothing
    Melee,     // strikes the nearest body within `range` in front (knife, katana, shield, flashlight)
    Firearm,   // one hit-scan ray per shot
    Shotgun,   // a spread of hit-scan pellets per shot, each with `damage`
    Bow,       // fires an arrow that flies and drops
    Grenade,   // thrown; bounces; explodes after a fuse, damage falling off with distance
};

struct WeaponStats {
    std::string name;
    WeaponKind kind = WeaponKind::Unarmed;
    // Damage of one hit (one pellet, one arrow, the explosion's centre).
    float damage = 0;
    // Reach of rays and strikes in world units; for grenades the blast radius is derived from it.
    float range = 0;
    // Least seconds between two shots.
    float fireRate = 0;
    // Bullets a reload puts in; 0 means the weapon never loads or spends ammunition (melee, unarmed).
    int32_t clipSize = 0;
    // One-shot sound clip of a shot or strike; empty picks the kit's sound for the kind.
    std::string sound;
    // The clip of a reload, and of the trigger pulled with nothing left to load; empty picks the kit's.
    std::string reloadSound;
    std::string emptySound;
};

}  // namespace fpskit
