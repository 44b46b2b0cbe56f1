// Thrown and shot things that fly: the arrow (a falling ray) and the grenade (a bouncing body with a fuse).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace fpskit {

// Moves by its velocity and gravity each frame and strikes the first collider its path crosses.
class Arrow final : public engine::Component {
public:
    static constexpr float kSpeed = 45;
    static constexpr float kGravity = 9.81f;
    static constexpr float kLifeSeconds = 5;

    engine::Vec3 velocity{0};
    float damage = 0;
    // The shooter: never struck by its own arrow.
    engine::Ref<engine::GameObject> shooter;

    std::string TypeName() const override { return "Arrow"; }
    void Start() override;
    void Update() override;

private:
    bool stuck_ = false;
};

// Rides a Rigidbody; after its fuse it explodes: every enemy and the player within the blast radius
// takes damage falling off linearly with distance (not through a body part).
class Grenade final : public engine::Component {
public:
    static constexpr float kFuseSeconds = 2.5f;
    static constexpr float kBlastRadius = 7;

    float damage = 0;
    engine::Ref<engine::GameObject> thrower;

    // The damage at a distance from the blast's centre.
    static float DamageAt(float centreDamage, float distance);
    void Explode();

    std::string TypeName() const override { return "Grenade"; }
    void Start() override;

private:
    bool exploded_ = false;
};

}  // namespace fpskit
