#include "platform/fpskit/SoldierAnimator.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/fpskit/BodyPart.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/fpskit/MotionCurves.h"
#include "platform/fpskit/PlayerCharacter.h"

namespace fpskit {
namespace {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;

using Pose = SoldierAnimator::Pose;

enum Joint { Hips, Spine, Head, ShoulderLeft, ElbowLeft, ShoulderRight, ElbowRight, HipLeft, KneeLeft, HipRight, KneeRight };
constexpr const char* kJointPaths[] = {"Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/ShoulderLeft",
                                       "Hips/Spine/ShoulderLeft/Elbow", "Hips/Spine/ShoulderRight",
                                       "Hips/Spine/ShoulderRight/Elbow", "Hips/HipLeft", "Hips/HipLeft/Knee",
                                       "Hips/HipRight", "Hips/HipRight/Knee"};
enum Part { HeadPart, TorsoPart, ArmLeftPart, ArmRightPart, LegLeftPart, LegRightPart };
constexpr const char* kPartNames[] = {BodyPart::kHeadName, "Torso", "ArmLeft", "ArmRight", "LegLeft", "LegRight"};

// Every turn of a pose, for blending one pose into another.
constexpr engine::Vec3 Pose::*kPoseTurns[] = {&Pose::spine,      &Pose::head,     &Pose::shoulderLeft, &Pose::elbowLeft, &Pose::shoulderRight,
                                              &Pose::elbowRight, &Pose::hipLeft,  &Pose::kneeLeft,     &Pose::hipRight,  &Pose::kneeRight,
                                              &Pose::rifleAt,    &Pose::rifleTurn};
// The joints a pose turns directly (the arms follow the rifle).
struct JointTurn {
    Joint joint;
    engine::Vec3 Pose::*turn;
};
constexpr JointTurn kJointTurns[] = {{Spine, &Pose::spine},      {Head, &Pose::head},         {HipLeft, &Pose::hipLeft},
                                     {KneeLeft, &Pose::kneeLeft}, {HipRight, &Pose::hipRight}, {KneeRight, &Pose::kneeRight}};

constexpr float kUpperArm = 0.28f;
constexpr float kForearm = 0.27f;
// Where the body parts sit on the figure: the head's middle in the head's space, the chest's in the
// spine's, and the far ends of the limbs (the hand below the elbow, the sole below the knee).
constexpr Vec3 kHeadMiddle{0, 0.14f, 0};
constexpr Vec3 kChestMiddle{0, 0.2f, 0};
constexpr Vec3 kHand{0, -kForearm, 0};
constexpr Vec3 kSole{0, -0.49f, 0};
// A blend this close to its pose has arrived: the figure then stands still and costs nothing.
constexpr float kArrivedDegrees = 0.02f;
constexpr float kArrivedMetres = 1e-4f;
constexpr float kLookAroundDegrees = 25.0f;
constexpr float kLookAroundRate = 0.5f;
constexpr float kLookAroundStep = 0.5f;
constexpr float kArrivedWeight = 1e-3f;
// Where the hands hold the rifle, in the rifle's own space: the grip and under the fore-end.
constexpr Vec3 kGripHold{0, -0.045f, -0.03f};
constexpr Vec3 kForeHold{0, -0.01f, 0.26f};
// Elbows point down and out while the hands are on the rifle.
constexpr Vec3 kElbowHintLeft{-0.6f, -1.0f, 0.0f};
constexpr Vec3 kElbowHintRight{0.8f, -1.0f, -0.2f};
constexpr float kStrideThigh = 26.0f;
constexpr float kRunThigh = 40.0f;
constexpr float kStrideKnee = 45.0f;
constexpr float kBob = 0.03f;
constexpr float kToppleDegrees = -85.0f;
constexpr float kToppleLift = 0.25f;
constexpr float kToppleSeconds = 0.5f;
constexpr float kFallDegrees = 88.0f;
// How often a figure on show fires and flinches.
constexpr float kShotBeat = 0.3f;
constexpr float kFlinchBeat = 0.8f;
const Vec3 kRifleRest{0.75f, 0.04f, 0.0f};

using curves::Drop;
using curves::Ease;
using curves::ThereAndBack;

Quat Turn(Vec3 degrees) { return engine::EulerDegrees(degrees.x, degrees.y, degrees.z); }

Mat4 Local(const engine::GameObject& joint) {
    return glm::translate(Mat4(1), joint.transform().localPosition()) * glm::mat4_cast(joint.transform().localRotation());
}

Pose Mix(const Pose& a, const Pose& b, float t) {
    Pose p;
    for (const auto turn : kPoseTurns) p.*turn = glm::mix(a.*turn, b.*turn, t);
    p.hipsDrop = glm::mix(a.hipsDrop, b.hipsDrop, t);
    return p;
}

bool Arrived(const Pose& a, const Pose& b) {
    for (const auto turn : kPoseTurns) {
        const Vec3 gap = glm::abs(a.*turn - b.*turn);
        if (std::max({gap.x, gap.y, gap.z}) > kArrivedDegrees) return false;
    }
    return std::abs(a.hipsDrop - b.hipsDrop) <= kArrivedMetres;
}

// A limb's body part between two points of the figure, its long side along the limb.
void PlaceAlong(engine::GameObject& part, Vec3 from, Vec3 to) {
    const Vec3 along = to - from;
    part.transform().localPosition((from + to) * 0.5f);
    if (glm::length(along) > 1e-4f) part.transform().localRotation(glm::rotation(Vec3(0, -1, 0), glm::normalize(along)));
}

// Turns the shoulder and elbow so the hand reaches target (in the shoulder's parent space).
void ReachWithArm(engine::GameObject& shoulder, engine::GameObject& elbow, Vec3 target, Vec3 hint) {
    const Vec3 root = shoulder.transform().localPosition();
    Vec3 toTarget = target - root;
    const float reach = std::clamp(glm::length(toTarget), std::abs(kUpperArm - kForearm) + 1e-3f, kUpperArm + kForearm - 1e-3f);
    toTarget = glm::length(toTarget) > 1e-5f ? glm::normalize(toTarget) : Vec3(0, -1, 0);
    // The angle at the shoulder between the line to the hand and the upper arm (law of cosines).
    const float cosine = (kUpperArm * kUpperArm + reach * reach - kForearm * kForearm) / (2 * kUpperArm * reach);
    const float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    Vec3 bend = hint - toTarget * glm::dot(hint, toTarget);
    bend = glm::length(bend) > 1e-5f ? glm::normalize(bend) : Vec3(0, -1, 0);
    const Vec3 upperDirection = toTarget * std::cos(angle) + bend * std::sin(angle);
    const Vec3 elbowAt = root + upperDirection * kUpperArm;
    const Vec3 foreDirection = glm::normalize(root + toTarget * reach - elbowAt);
    const Quat upper = glm::rotation(Vec3(0, -1, 0), upperDirection);
    shoulder.transform().localRotation(upper);
    elbow.transform().localRotation(glm::inverse(upper) * glm::rotation(Vec3(0, -1, 0), foreDirection));
}

}  // namespace

SoldierAnimator::Pose SoldierAnimator::IdlePose() {
    Pose p;
    p.spine = {3, 0, 0};
    p.rifleAt = {0.06f, 0.26f, 0.3f};
    p.rifleTurn = {38, -18, 0};
    return p;
}

SoldierAnimator::Pose SoldierAnimator::WalkPose() {
    Pose p = IdlePose();
    p.spine = {5, 0, 0};
    return p;
}

SoldierAnimator::Pose SoldierAnimator::RunPose() {
    Pose p;
    p.spine = {14, 0, 0};
    p.head = {-10, 0, 0};
    p.rifleAt = {0.02f, 0.34f, 0.28f};
    p.rifleTurn = {15, -35, -25};
    return p;
}

// Running with the rifle up at the shoulder: the legs run, the chest leans in and aims.
SoldierAnimator::Pose SoldierAnimator::RunAimPose() {
    Pose p = AimPose();
    p.spine = {9, 8, 0};
    p.head = {-1, -8, 0};
    p.rifleTurn = {-7, -8, 0};
    return p;
}

SoldierAnimator::Pose SoldierAnimator::AimPose() {
    Pose p;
    p.spine = {2, 8, 0};
    p.head = {6, -8, 0};
    p.rifleAt = {0.1f, 0.43f, 0.3f};
    p.rifleTurn = {0, -8, 0};
    return p;
}

// Down behind cover: deep on the haunches, bent over, the rifle held in close, the head below a crate's top.
SoldierAnimator::Pose SoldierAnimator::CrouchPose() {
    Pose p;
    p.hipsDrop = 0.52f;
    p.spine = {42, 0, 0};
    p.head = {-32, 0, 0};
    p.hipLeft = {-75, 0, -4};
    p.kneeLeft = {125, 0, 0};
    p.hipRight = {-55, 0, 6};
    p.kneeRight = {128, 0, 0};
    p.rifleAt = {0.04f, 0.3f, 0.3f};
    p.rifleTurn = {30, -20, 0};
    return p;
}

// Risen from the crouch on bent knees to fire over the cover: the rifle level at the shoulder just above a
// crate's top, the head and shoulders over it.
SoldierAnimator::Pose SoldierAnimator::CrouchAimPose() {
    Pose p = AimPose();
    p.hipsDrop = 0.11f;
    p.spine = {6, 8, 0};
    p.head = {0, -8, 0};
    p.hipLeft = {-30, 0, -4};
    p.kneeLeft = {55, 0, 0};
    p.hipRight = {-25, 0, 6};
    p.kneeRight = {55, 0, 0};
    p.rifleTurn = {-6, -8, 0};
    return p;
}

void SoldierAnimator::Start() {
    if (engine::Transform* figure = transform().Find("Figure")) {
        figure_ = &figure->gameObject();
        for (size_t joint = 0; joint < kJointCount; ++joint) {
            if (engine::Transform* found = figure->Find(kJointPaths[joint])) joints_[joint] = &found->gameObject();
        }
        // Only a figure moves the body parts; without one they stay where the kit put them.
        for (size_t part = 0; part < kPartCount; ++part) {
            for (engine::Transform* child : transform().children()) {
                if (child->gameObject().name() == kPartNames[part]) parts_[part] = &child->gameObject();
            }
        }
    }
    if (engine::Transform* rifle = transform().Find("Rifle")) {
        rifle_ = &rifle->gameObject();
        if (engine::Transform* flash = rifle->Find("MuzzleFlash")) flash_ = flash->gameObject().GetComponent<engine::MeshRenderer>();
    }
    pose_ = IdlePose();
    if (figure_) Apply(pose_);
}

void SoldierAnimator::Show(Movement movement) {
    shown_ = true;
    showing_ = movement;
    actClock_ = 0;
}

void SoldierAnimator::Update() {
    if (!ai_) ai_ = GetComponent<EnemyAI>();
    const EnemyAI* ai = ai_.get();
    const float dt = engine::Time::deltaTime();
    if (!ai || dt <= 0) return;
    clock_ += dt;
    const Vec3 position = transform().position();
    if (positionKnown_) {
        const Vec3 moved = position - lastPosition_;
        const float now = glm::length(engine::Vec2(moved.x, moved.z)) / dt;
        speed_ += (now - speed_) * std::min(1.0f, dt * kBlendRate);
    }
    lastPosition_ = position;
    positionKnown_ = true;
    const Movement movement = shown_ ? showing_ : MovementOf(*ai);
    if (shown_) ActOut(movement);

    if (movement == Movement::Death) {
        if (sinceDeath_ < 0) {
            sinceDeath_ = 0;
            fallSide_ = FallSide();
            rootFallFrom_ = transform().localPosition();
            rootTurnFrom_ = transform().localRotation();
        }
        sinceDeath_ += dt;
        if (figure_) Fall();
        else ToppleWithoutFigure();
        return;
    }
    // The behaviour flinches on a hit; the body shows it from its first moment.
    if (ai->IsFlinching() && !wasFlinching_) sinceHit_ = 0;
    wasFlinching_ = ai->IsFlinching();
    sinceHit_ += dt;
    sinceShot_ += dt;
    if (flash_ && flash_->flashRequestedAt != lastFlash_) {
        if (lastFlash_ > -1e8) sinceShot_ = 0;
        lastFlash_ = flash_->flashRequestedAt;
    }
    if (!figure_) return;
    const bool running = movement == Movement::Run || movement == Movement::RunAim;
    const float strideSpeed = running ? EnemyAI::kRunSpeed : movement == Movement::Walk ? EnemyAI::kWalkSpeed : speed_;
    stride_ += strideSpeed * dt / kStrideMetres * glm::pi<float>();
    BlendTowards(WantedPose(movement), dt);
    Pose shown = pose_;
    const bool crouched = movement == Movement::Crouch || movement == Movement::CrouchAim || movement == Movement::CrouchFire;
    if (!crouched) AddStride(shown, strideSpeed);
    AddLookingAround(shown, movement == Movement::Idle, dt);
    AddReactions(shown);
    Apply(shown);
}

SoldierAnimator::Movement SoldierAnimator::MovementOf(const EnemyAI& ai) const {
    const bool running = speed_ > kRunSpeed * 0.7f;
    const bool kicking = sinceShot_ < kKickSeconds;
    switch (ai.CurrentState()) {
        case EnemyAI::State::Dead: return Movement::Death;
        case EnemyAI::State::Attack:
        case EnemyAI::State::Alert: return kicking ? Movement::Fire : Movement::Aim;
        case EnemyAI::State::Cover:
            // Down behind the cover, rising to look over it just before stepping out to fire.
            if (ai.IsCrouching()) return !ai.IsRisingToPeek() ? Movement::Crouch : kicking ? Movement::CrouchFire : Movement::CrouchAim;
            return running ? Movement::Run : Movement::Aim;
        case EnemyAI::State::Hunt:
        case EnemyAI::State::Retreat:
            if (!running) return Movement::Aim;
            // A hunter who has the player in sight runs at him with the rifle up.
            return ai.HasPlayerInSight() ? Movement::RunAim : Movement::Run;
        case EnemyAI::State::Search: return speed_ > 0.3f ? Movement::Walk : Movement::Aim;
        case EnemyAI::State::Patrol: return speed_ > 0.3f ? Movement::Walk : Movement::Idle;
        case EnemyAI::State::Idle:
        case EnemyAI::State::Watch: break;
    }
    return Movement::Idle;
}

// A figure on show acts its movement out by itself: it fires and flinches at a steady beat.
void SoldierAnimator::ActOut(Movement movement) {
    const float before = actClock_;
    actClock_ += engine::Time::deltaTime();
    const auto beat = [&](float period) { return static_cast<int>(before / period) != static_cast<int>(actClock_ / period); };
    if ((movement == Movement::Fire || movement == Movement::CrouchFire) && beat(kShotBeat) && flash_) flash_->Flash();
    if (movement == Movement::Flinch && beat(kFlinchBeat)) sinceHit_ = 0;
}

SoldierAnimator::Pose SoldierAnimator::WantedPose(Movement movement) const {
    switch (movement) {
        case Movement::Aim:
        case Movement::Fire:
        case Movement::Flinch: return AimPose();
        case Movement::Run: return RunPose();
        case Movement::RunAim: return RunAimPose();
        case Movement::Walk: return WalkPose();
        case Movement::Crouch: return CrouchPose();
        case Movement::CrouchAim:
        case Movement::CrouchFire: return CrouchAimPose();
        case Movement::Idle:
        case Movement::Death: break;
    }
    return IdlePose();
}

// Standing at ease, the head turns slowly to look around, in steps too small to see: a figure at ease
// holds still most frames and then costs nothing.
void SoldierAnimator::AddLookingAround(Pose& pose, bool atEase, float dt) {
    lookingAround_ += ((atEase ? 1.0f : 0.0f) - lookingAround_) * std::min(1.0f, dt * kBlendRate);
    if (std::abs(lookingAround_ - (atEase ? 1.0f : 0.0f)) < kArrivedWeight) lookingAround_ = atEase ? 1.0f : 0.0f;
    if (lookingAround_ <= 0) return;
    const float turn = kLookAroundDegrees * std::sin(clock_ * kLookAroundRate) * lookingAround_;
    pose.head.y += std::round(turn / kLookAroundStep) * kLookAroundStep;
}

void SoldierAnimator::BlendTowards(const Pose& wanted, float dt) {
    pose_ = Mix(pose_, wanted, std::min(1.0f, dt * kBlendRate));
    if (Arrived(pose_, wanted)) pose_ = wanted;
}

void SoldierAnimator::AddStride(Pose& pose, float speed) const {
    if (speed < 0.1f) return;
    const float amount = std::min(speed / kRunSpeed, 1.0f);
    const float swing = (speed > kRunSpeed * 0.7f ? kRunThigh : kStrideThigh) * std::min(1.0f, speed / 1.5f);
    const float phase = stride_;
    pose.hipLeft.x -= swing * std::sin(phase);
    pose.hipRight.x += swing * std::sin(phase);
    pose.kneeLeft.x += kStrideKnee * amount * std::max(0.0f, std::cos(phase));
    pose.kneeRight.x += kStrideKnee * amount * std::max(0.0f, -std::cos(phase));
    pose.hipsDrop += kBob * amount * std::abs(std::cos(phase));
}

void SoldierAnimator::AddReactions(Pose& pose) const {
    const float flinch = ThereAndBack(sinceHit_ / kFlinchSeconds);
    if (flinch > 0) {
        pose.spine += Vec3(-14, 12, 4) * flinch;
        pose.head += Vec3(-18, -10, 0) * flinch;
        pose.rifleAt.y += 0.06f * flinch;
    }
    const float kick = std::max(0.0f, 1.0f - sinceShot_ / kKickSeconds);
    if (kick > 0) {
        pose.spine.x -= 4.0f * kick;
        pose.rifleAt.z -= 0.05f * kick;
        pose.rifleTurn.x -= 7.0f * kick;
    }
}

// Puts the pose on the joints, the rifle in the hands and the body parts on the limbs: only what changed
// since the last frame, and nothing at all for a figure holding still.
void SoldierAnimator::Apply(const Pose& pose) {
    if (appliedOnce_ && pose == applied_) return;
    const bool all = !appliedOnce_;
    Pose onlyHead = applied_;
    onlyHead.head = pose.head;
    const bool headOnly = !all && pose == onlyHead;
    SetJoints(pose, all);
    const bool rifleMoved = all || pose.rifleAt != applied_.rifleAt || pose.rifleTurn != applied_.rifleTurn || pose.spine != applied_.spine ||
                            pose.hipsDrop != applied_.hipsDrop;
    if (rifleMoved) PlaceRifle(pose);
    applied_ = pose;
    appliedOnce_ = true;
    PlaceBodyParts(headOnly);
}

void SoldierAnimator::SetJoints(const Pose& pose, bool all) {
    if (all || pose.hipsDrop != applied_.hipsDrop) {
        if (auto& hips = joints_[Hips]) hips->transform().localPosition({0, kHipsHeight - pose.hipsDrop, 0});
    }
    for (const JointTurn& turn : kJointTurns) {
        if (!all && pose.*turn.turn == applied_.*turn.turn) continue;
        if (auto& joint = joints_[turn.joint]) joint->transform().localRotation(Turn(pose.*turn.turn));
    }
}

void SoldierAnimator::PlaceRifle(const Pose& pose) {
    const Mat4 rifleInChest = glm::translate(Mat4(1), pose.rifleAt) * glm::mat4_cast(Turn(pose.rifleTurn));
    auto& left = joints_[ShoulderLeft];
    auto& leftElbow = joints_[ElbowLeft];
    auto& right = joints_[ShoulderRight];
    auto& rightElbow = joints_[ElbowRight];
    if (left && leftElbow) ReachWithArm(*left, *leftElbow, Vec3(rifleInChest * engine::Vec4(kForeHold, 1)), kElbowHintLeft);
    if (right && rightElbow) ReachWithArm(*right, *rightElbow, Vec3(rifleInChest * engine::Vec4(kGripHold, 1)), kElbowHintRight);
    if (!rifle_ || !joints_[Hips] || !joints_[Spine]) return;
    // The rifle hangs off the root (the soldier's behaviour finds its muzzle there), placed where the chest holds it.
    const Mat4 chest = Local(*figure_) * Local(*joints_[Hips]) * Local(*joints_[Spine]);
    const Mat4 placed = chest * rifleInChest;
    rifle_->transform().localPosition(Vec3(placed[3]));
    rifle_->transform().localRotation(glm::quat_cast(glm::mat3(placed)));
}

// The body parts go where the figure's limbs are (in the root's space, where the parts hang): a shot
// at the drawn head hits the head.
void SoldierAnimator::PlaceBodyParts(bool headOnly) {
    for (const auto& joint : joints_) {
        if (!joint) return;
    }
    const Mat4 hips = Local(*figure_) * Local(*joints_[Hips]);
    const Mat4 chest = hips * Local(*joints_[Spine]);
    if (auto& head = parts_[HeadPart]) {
        const Mat4 placed = chest * Local(*joints_[Head]);
        head->transform().localPosition(Vec3(placed * engine::Vec4(kHeadMiddle, 1)));
        head->transform().localRotation(glm::quat_cast(glm::mat3(placed)));
    }
    if (headOnly) return;
    if (auto& torso = parts_[TorsoPart]) {
        torso->transform().localPosition(Vec3(chest * engine::Vec4(kChestMiddle, 1)));
        torso->transform().localRotation(glm::quat_cast(glm::mat3(chest)));
    }
    const auto limb = [&](Part part, const Mat4& base, Joint root, Joint bend, Vec3 end) {
        if (!parts_[part]) return;
        const Mat4 upper = base * Local(*joints_[root]);
        const Mat4 lower = upper * Local(*joints_[bend]);
        PlaceAlong(*parts_[part], Vec3(upper[3]), Vec3(lower * engine::Vec4(end, 1)));
    };
    limb(ArmLeftPart, chest, ShoulderLeft, ElbowLeft, kHand);
    limb(ArmRightPart, chest, ShoulderRight, ElbowRight, kHand);
    limb(LegLeftPart, hips, HipLeft, KneeLeft, kSole);
    limb(LegRightPart, hips, HipRight, KneeRight, kSole);
}

void SoldierAnimator::Fall() {
    const float t = sinceDeath_;
    Pose pose = pose_;
    // First the knees give, then the body goes over and lands.
    const float kneel = Ease(t / kKneelSeconds);
    const float fall = Drop((t - kKneelSeconds) / kFallSeconds);
    pose.hipsDrop = 0.28f * kneel * (1.0f - fall);
    pose.hipLeft = pose.hipRight = Vec3(-45.0f * kneel * (1.0f - fall) - 8.0f * fall, 0, 0);
    pose.kneeLeft = pose.kneeRight = Vec3(85.0f * kneel * (1.0f - fall) + 12.0f * fall, 0, 0);
    pose.spine = Vec3(20.0f * kneel * (1.0f - fall), 0, 0);
    pose.head = Vec3(-25.0f * fall * fallSide_, 15.0f * fall, 0);
    SetJoints(pose, true);
    figure_->transform().localRotation(Turn({kFallDegrees * fallSide_ * fall, 0, 0}));
    figure_->transform().localPosition({0, kLyingHeight * fall, 0});
    const bool holding = t < kKneelSeconds;
    if (holding) {
        PlaceRifle(pose);
        if (rifle_) {
            rifleFallFrom_ = rifle_->transform().localPosition();
            rifleFallTurnFrom_ = rifle_->transform().localRotation();
        }
        return;
    }
    // The arms go loose and the rifle drops beside the body, coming to rest flat on the ground.
    for (const auto& [shoulder, elbow, side] : {std::tuple{ShoulderLeft, ElbowLeft, -1.0f}, std::tuple{ShoulderRight, ElbowRight, 1.0f}}) {
        if (auto& joint = joints_[shoulder]) joint->transform().localRotation(Turn(Vec3(-60.0f - 90.0f * fall, 0, 25.0f * side)));
        if (auto& joint = joints_[elbow]) joint->transform().localRotation(Turn(Vec3(-25, 0, 0)));
    }
    if (!rifle_) return;
    const float drop = Drop((t - kKneelSeconds) / kFallSeconds);
    const Vec3 rest = kRifleRest + Vec3(0, 0, -0.4f * fallSide_);
    rifle_->transform().localPosition(glm::mix(rifleFallFrom_, rest, drop));
    rifle_->transform().localRotation(glm::slerp(rifleFallTurnFrom_, Turn({0, 75, 90}), Ease((t - kKneelSeconds) / kFallSeconds)));
}

float SoldierAnimator::FallSide() const {
    // Shot by the player, a soldier goes down away from him: backwards when the player is in front.
    const PlayerCharacter* player = EnemyDirector::Of(gameObject().scene()).Player();
    if (!player) return -1.0f;
    const Vec3 toPlayer = player->transform().position() - transform().position();
    return glm::dot(toPlayer, transform().forward()) >= 0 ? -1.0f : 1.0f;
}

void SoldierAnimator::ToppleWithoutFigure() {
    const float t = Drop(sinceDeath_ / kToppleSeconds);
    transform().localRotation(glm::slerp(rootTurnFrom_, rootTurnFrom_ * Turn({kToppleDegrees, 0, 0}), t));
    transform().localPosition(rootFallFrom_ + Vec3(0, kToppleLift * t, 0));
}

}  // namespace fpskit
