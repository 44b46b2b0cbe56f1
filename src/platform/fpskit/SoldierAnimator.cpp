#include "platform/fpskit/SoldierAnimator.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/fpskit/PlayerCharacter.h"

namespace fpskit {
namespace {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;

constexpr const char* kJointPaths[] = {"Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/ShoulderLeft",
                                       "Hips/Spine/ShoulderLeft/Elbow", "Hips/Spine/ShoulderRight",
                                       "Hips/Spine/ShoulderRight/Elbow", "Hips/HipLeft", "Hips/HipLeft/Knee",
                                       "Hips/HipRight", "Hips/HipRight/Knee"};
constexpr float kUpperArm = 0.28f;
constexpr float kForearm = 0.27f;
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

float ThereAndBack(float t) { return t <= 0 || t >= 1 ? 0.0f : std::sin(t * glm::pi<float>()); }

float Ease(float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return c * c * (3 - 2 * c);
}

// Gathering speed like something falling.
float Drop(float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return c * c;
}

Quat Turn(Vec3 degrees) { return engine::EulerDegrees(degrees.x, degrees.y, degrees.z); }

Mat4 Local(const engine::GameObject& joint) {
    return glm::translate(Mat4(1), joint.transform().localPosition()) * glm::mat4_cast(joint.transform().localRotation());
}

SoldierAnimator::Pose Mix(const SoldierAnimator::Pose& a, const SoldierAnimator::Pose& b, float t) {
    SoldierAnimator::Pose p;
    p.spine = glm::mix(a.spine, b.spine, t);
    p.head = glm::mix(a.head, b.head, t);
    p.shoulderLeft = glm::mix(a.shoulderLeft, b.shoulderLeft, t);
    p.elbowLeft = glm::mix(a.elbowLeft, b.elbowLeft, t);
    p.shoulderRight = glm::mix(a.shoulderRight, b.shoulderRight, t);
    p.elbowRight = glm::mix(a.elbowRight, b.elbowRight, t);
    p.hipLeft = glm::mix(a.hipLeft, b.hipLeft, t);
    p.kneeLeft = glm::mix(a.kneeLeft, b.kneeLeft, t);
    p.hipRight = glm::mix(a.hipRight, b.hipRight, t);
    p.kneeRight = glm::mix(a.kneeRight, b.kneeRight, t);
    p.rifleAt = glm::mix(a.rifleAt, b.rifleAt, t);
    p.rifleTurn = glm::mix(a.rifleTurn, b.rifleTurn, t);
    p.hipsDrop = glm::mix(a.hipsDrop, b.hipsDrop, t);
    return p;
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

SoldierAnimator::Pose SoldierAnimator::AimPose() {
    Pose p;
    p.spine = {2, 8, 0};
    p.head = {6, -8, 0};
    p.rifleAt = {0.1f, 0.43f, 0.3f};
    p.rifleTurn = {0, -8, 0};
    return p;
}

void SoldierAnimator::Start() {
    if (engine::Transform* figure = transform().Find("Figure")) {
        figure_ = &figure->gameObject();
        for (int joint = 0; joint < JointCount; ++joint) {
            if (engine::Transform* found = figure->Find(kJointPaths[joint])) joints_[static_cast<size_t>(joint)] = &found->gameObject();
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
    const auto* ai = GetComponent<EnemyAI>();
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
    const float strideSpeed = movement == Movement::Run    ? EnemyAI::kRunSpeed
                              : movement == Movement::Walk ? EnemyAI::kWalkSpeed
                                                           : speed_;
    stride_ += strideSpeed * dt / kStrideMetres * glm::pi<float>();
    BlendTowards(WantedPose(movement), dt);
    Pose shown = pose_;
    AddStride(shown, strideSpeed);
    AddReactions(shown);
    Apply(shown);
}

SoldierAnimator::Movement SoldierAnimator::MovementOf(const EnemyAI& ai) const {
    switch (ai.CurrentState()) {
        case EnemyAI::State::Dead: return Movement::Death;
        case EnemyAI::State::Attack:
        case EnemyAI::State::Alert: return sinceShot_ < kKickSeconds ? Movement::Fire : Movement::Aim;
        case EnemyAI::State::Hunt:
        case EnemyAI::State::Retreat:
        case EnemyAI::State::Cover: return speed_ > kRunSpeed * 0.7f ? Movement::Run : Movement::Aim;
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
    if (movement == Movement::Fire && beat(kShotBeat) && flash_) flash_->Flash();
    if (movement == Movement::Flinch && beat(kFlinchBeat)) sinceHit_ = 0;
}

SoldierAnimator::Pose SoldierAnimator::WantedPose(Movement movement) const {
    switch (movement) {
        case Movement::Aim:
        case Movement::Fire:
        case Movement::Flinch: return AimPose();
        case Movement::Run: return RunPose();
        case Movement::Walk: return WalkPose();
        case Movement::Idle:
        case Movement::Death: break;
    }
    Pose idle = IdlePose();
    // Standing at ease: the head turns slowly to look around.
    idle.head.y = 25.0f * std::sin(clock_ * 0.5f);
    return idle;
}

void SoldierAnimator::BlendTowards(const Pose& wanted, float dt) { pose_ = Mix(pose_, wanted, std::min(1.0f, dt * kBlendRate)); }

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
    pose.spine += Vec3(-14, 12, 4) * flinch;
    pose.head += Vec3(-18, -10, 0) * flinch;
    pose.rifleAt.y += 0.06f * flinch;
    const float kick = std::max(0.0f, 1.0f - sinceShot_ / kKickSeconds);
    pose.spine.x -= 4.0f * kick;
    pose.rifleAt.z -= 0.05f * kick;
    pose.rifleTurn.x -= 7.0f * kick;
}

void SoldierAnimator::Apply(const Pose& pose) {
    const auto set = [&](Joint joint, Vec3 turn) {
        if (auto& object = joints_[static_cast<size_t>(joint)]) object->transform().localRotation(Turn(turn));
    };
    if (auto& hips = joints_[Hips]) hips->transform().localPosition({0, kHipsHeight - pose.hipsDrop, 0});
    set(Spine, pose.spine);
    set(Head, pose.head);
    set(HipLeft, pose.hipLeft);
    set(KneeLeft, pose.kneeLeft);
    set(HipRight, pose.hipRight);
    set(KneeRight, pose.kneeRight);
    PlaceRifle(pose);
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
    const auto set = [&](Joint joint, Vec3 turn) {
        if (auto& object = joints_[static_cast<size_t>(joint)]) object->transform().localRotation(Turn(turn));
    };
    if (auto& hips = joints_[Hips]) hips->transform().localPosition({0, kHipsHeight - pose.hipsDrop, 0});
    set(Spine, pose.spine);
    set(Head, pose.head);
    set(HipLeft, pose.hipLeft);
    set(KneeLeft, pose.kneeLeft);
    set(HipRight, pose.hipRight);
    set(KneeRight, pose.kneeRight);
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
    set(ShoulderLeft, Vec3(-60.0f - 90.0f * fall, 0, -25));
    set(ElbowLeft, Vec3(-25, 0, 0));
    set(ShoulderRight, Vec3(-60.0f - 90.0f * fall, 0, 25));
    set(ElbowRight, Vec3(-25, 0, 0));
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
