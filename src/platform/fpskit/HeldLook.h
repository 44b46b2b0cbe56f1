// How a weapon looks and moves in the player's hands, handed to the kit by the game with its figures.
#pragma once

#include <memory>

#include "platform/engine/Math.h"

namespace engine {
class Model;
}

namespace fpskit {

// What the weapon does on a shot and a reload, so its moving piece and pose move the right way.
enum class HeldAction {
    None,    // nothing moves but the whole weapon's kick
    Slide,   // a pistol's slide snaps back and forward; an empty case flies out
    Bolt,    // a rifle's charging handle or bolt cycles; an empty case flies out
    Pump,    // a shotgun's fore-end racks back and forward after the shot
    Swing,   // a blade or a shield sweeps across the view
    Draw,    // a bow's string and arrow pull back and loose
    Throw,   // the grenade goes back over the shoulder and comes up anew
};

struct HeldLook {
    // The weapon itself, with its origin at the right hand's grip; +z points along the aim.
    std::shared_ptr<const engine::Model> body;
    // The piece that moves on a shot (slide, bolt, fore-end, bow string with its arrow); may be empty.
    std::shared_ptr<const engine::Model> moving;
    // The piece that comes out on a reload (magazine, shell, arrow); may be empty.
    std::shared_ptr<const engine::Model> magazine;
    // The player's hands and sleeves in this weapon's grip.
    std::shared_ptr<const engine::Model> hands;
    // The empty case thrown out after a shot; may be empty.
    std::shared_ptr<const engine::Model> shell;
    // What flies when the weapon is used (the thrown grenade, the loosed arrow); may be empty.
    std::shared_ptr<const engine::Model> projectile;
    HeldAction action = HeldAction::None;
    // Where the weapon sits relative to the view's usual hold, and its turn in degrees.
    engine::Vec3 holdOffset{0};
    engine::Vec3 holdTurn{0};
    // Along the model: the muzzle (flash), the ejection port, and how far the moving piece travels (+z forward).
    engine::Vec3 muzzle{0, 0, 0.2f};
    engine::Vec3 ejectPort{0};
    engine::Vec3 movingTravel{0, 0, -0.03f};
    // How hard a shot kicks the weapon: 1 is a rifle's kick.
    float kick = 1;

    explicit operator bool() const { return static_cast<bool>(body) || static_cast<bool>(hands); }
};

}  // namespace fpskit
