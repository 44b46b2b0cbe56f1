// A soldier's body as the player sees it move: standing at ease, walking a patrol, running, raising the
// rifle to aim, its kick at every shot, a flinch when hit, down in cover and up to look over it, and a
// fall to the ground with the rifle dropping beside him. It reads the soldier's behaviour (EnemyAI) and
// never changes it; his body parts (the hit boxes) go where the limbs are drawn.
#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace fpskit {

class EnemyAI;

// Sits on the soldier's root next to EnemyAI. A dressed soldier has a "Figure" child with the joints
// "Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/ShoulderLeft|Right" (each with an "Elbow"),
// "Hips/HipLeft|Right" (each with a "Knee"), and the rifle "Rifle" as a child of the root. A soldier
// without a figure only topples over when he dies, and his body parts stay where the kit put them.
class SoldierAnimator final : public engine::Component {
public:
    // One body's joint turns in degrees, the hips' drop in metres and the rifle's place in the chest's space.
    struct Pose {
        engine::Vec3 spine{0}, head{0};
        engine::Vec3 shoulderLeft{0}, elbowLeft{0}, shoulderRight{0}, elbowRight{0};
        engine::Vec3 hipLeft{0}, kneeLeft{0}, hipRight{0}, kneeRight{0};
        engine::Vec3 rifleAt{0}, rifleTurn{0};
        float hipsDrop = 0;
        bool operator==(const Pose&) const = default;
    };

    // What the body does; read from the soldier's behaviour, or held on one for a figure on show. A
    // crouch is the soldier down behind cover; crouched aim and fire are him risen to look over it.
    enum class Movement { Idle, Walk, Run, RunAim, Aim, Fire, Flinch, Crouch, CrouchAim, CrouchFire, Death };

    static constexpr float kBlendRate = 9.0f;
    static constexpr float kStrideMetres = 1.3f;
    static constexpr float kRunSpeed = 3.0f;
    static constexpr float kFlinchSeconds = 0.35f;
    static constexpr float kKickSeconds = 0.12f;
    static constexpr float kKneelSeconds = 0.3f;
    static constexpr float kFallSeconds = 0.65f;
    static constexpr float kHipsHeight = 0.95f;
    // How high the fallen body's middle lies above the ground (half the chest's depth).
    static constexpr float kLyingHeight = 0.13f;

    static Pose IdlePose();
    static Pose WalkPose();
    static Pose RunPose();
    static Pose RunAimPose();
    static Pose AimPose();
    static Pose CrouchPose();
    static Pose CrouchAimPose();

    std::string TypeName() const override { return "SoldierAnimator"; }
    void Start() override;
    void Update() override;

    // Holds the figure on one movement whatever the behaviour does (a soldier on show), until Release.
    void Show(Movement movement);
    void Release() { shown_ = false; }

    // Seconds since death, or a negative number while alive.
    float SinceDeath() const { return sinceDeath_; }
    bool HasFigure() const { return static_cast<bool>(figure_); }

private:
    static constexpr size_t kJointCount = 11;
    // The body parts (hit boxes) the figure carries along, each placed from the joints it hangs on.
    static constexpr size_t kPartCount = 6;

    Movement MovementOf(const EnemyAI& ai) const;
    Pose WantedPose(Movement movement) const;
    void ActOut(Movement movement);
    void BlendTowards(const Pose& wanted, float dt);
    void AddStride(Pose& pose, float speed) const;
    void AddLookingAround(Pose& pose, bool atEase, float dt);
    void AddReactions(Pose& pose) const;
    void Apply(const Pose& pose);
    void SetJoints(const Pose& pose, bool all);
    void PlaceRifle(const Pose& pose);
    void PlaceBodyParts(bool headOnly);
    void Fall();
    void ToppleWithoutFigure();
    float FallSide() const;

    engine::Ref<EnemyAI> ai_;
    engine::Ref<engine::GameObject> figure_;
    std::array<engine::Ref<engine::GameObject>, kJointCount> joints_;
    std::array<engine::Ref<engine::GameObject>, kPartCount> parts_;
    engine::Ref<engine::GameObject> rifle_;
    engine::Ref<engine::MeshRenderer> flash_;
    Pose pose_;
    // The pose last put on the joints: an unchanged pose costs nothing.
    Pose applied_;
    bool appliedOnce_ = false;
    engine::Vec3 lastPosition_{0};
    bool positionKnown_ = false;
    float speed_ = 0;
    float stride_ = 0;
    float clock_ = 0;
    // How far the head's looking around at ease is in (0 to 1).
    float lookingAround_ = 0;
    bool wasFlinching_ = false;
    float sinceHit_ = 1e3f;
    double lastFlash_ = -1e9;
    float sinceShot_ = 1e3f;
    float sinceDeath_ = -1;
    // Which way the body goes down: +1 forwards, -1 backwards.
    float fallSide_ = -1;
    engine::Vec3 rifleFallFrom_{0};
    engine::Quat rifleFallTurnFrom_{1, 0, 0, 0};
    engine::Vec3 rootFallFrom_{0};
    engine::Quat rootTurnFrom_{1, 0, 0, 0};
    bool shown_ = false;
    Movement showing_ = Movement::Idle;
    float actClock_ = 0;
};

}  // namespace fpskit
