/*
 * Gives a scene's enemies their shared figures, registry and per-frame planning budget.
 * BeforeUpdate opens the frame: it refills the budget, drops registry entries whose enemy is gone
 * and notes the player's ground. TakePlan, Separation and FlankSlot then work from that state. The
 * registry's order matters, because flank slots are counted along it.
 */
#include "platform/fpskit/EnemyDirector.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/GameRules.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace fpskit {

namespace {

// Mission 1 enemies miss often and hit softly; the hardest ones are quick and sure.
constexpr float kSpreadEasy = 7.0f, kSpreadHard = 2.0f;
constexpr float kDamageEasy = 4.0f, kDamageHard = 11.0f;
constexpr float kIntervalEasy = 1.1f, kIntervalHard = 0.55f;
constexpr float kReactionEasy = 0.9f, kReactionHard = 0.3f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The rules of a scene without a game: the player takes damage on hit points, nothing is counted.
class DefaultRules final : public GameRules {
public:
    void EnemyDied(EnemyAI&, bool) override {}
    void PlayerDied(PlayerCharacter&) override {}
    void ShotFired(Weapon&) override {}
    // Even without a game the carrier needs a chosen weapon, so this hook is not empty.
    void SetUpWeapons(WeaponCarrier& carrier) override { carrier.SelectFirstWeapon(); }
    void SetUpArmor(PlayerCharacter&) override {}
    void DamagePlayer(PlayerCharacter& player, float amount) override { player.HitPoints(player.HitPoints() - amount); }
};

}  // namespace

// Sets the scene on every lookup; until that has happened, Player finds nobody and Grid stays
// unbuilt.
EnemyDirector& EnemyDirector::Of(engine::Scene& scene) {
    EnemyDirector& director = scene.System<EnemyDirector>();
    director.scene = &scene;
    return director;
}

// Non-finite input is replaced before clamping, since NaN would pass through std::clamp. Infinity
// therefore gives 0, the easiest, not 1.
void EnemyDirector::Difficulty(float value) { difficulty_ = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f); }
// At difficulty 0.5 the spread is 7 + (2 - 7) * 0.5 = 4.5 degrees.
float EnemyDirector::AimSpreadDegrees() const { return Lerp(kSpreadEasy, kSpreadHard, difficulty_); }
float EnemyDirector::ShotDamage() const { return Lerp(kDamageEasy, kDamageHard, difficulty_); }
float EnemyDirector::ShotInterval() const { return Lerp(kIntervalEasy, kIntervalHard, difficulty_); }
float EnemyDirector::ReactionSeconds() const { return Lerp(kReactionEasy, kReactionHard, difficulty_); }

PlayerCharacter* EnemyDirector::Player() {
    if (!player_ && scene) player_ = scene->FindObjectOfType<PlayerCharacter>();
    return player_.get();
}

const NavGrid& EnemyDirector::Grid() {
    if (!grid_.built() && scene) grid_.Build(scene->System<engine::PhysicsWorld>());
    return grid_;
}

void EnemyDirector::ReportShot(engine::Vec3 where) {
    // Loops over a separate list, so a HearShot that changes the registry cannot invalidate the
    // iteration.
    for (EnemyAI* enemy : LiveEnemies()) {
        if (glm::distance(enemy->transform().position(), where) <= kHearingRadius) enemy->HearShot(where);
    }
}

void EnemyDirector::Register(EnemyAI& enemy) {
    // A repeated registration is ignored and the enemy keeps its earlier place, which keeps its
    // flank slot steady.
    if (std::none_of(enemies_.begin(), enemies_.end(), [&](const auto& entry) { return entry.get() == &enemy; })) enemies_.emplace_back(&enemy);
}

void EnemyDirector::Unregister(EnemyAI& enemy) {
    std::erase_if(enemies_, [&](const auto& entry) { return !entry || entry.get() == &enemy; });
}

std::vector<EnemyAI*> EnemyDirector::LiveEnemies() const {
    std::vector<EnemyAI*> live;
    for (const auto& entry : enemies_) {
        if (entry && !entry->IsDead() && entry->isActiveAndEnabled()) live.push_back(entry.get());
    }
    return live;
}

bool EnemyDirector::TakePlan() {
    if (plansLeft_ <= 0) return false;
    --plansLeft_;
    return true;
}

// Works on the ground plane only. With radius 2, a neighbour 0.5 away pushes with 1 - 0.5 / 2 =
// 0.75; pushes add up, so the sum can exceed 1.
engine::Vec3 EnemyDirector::Separation(const EnemyAI& enemy, float radius) const {
    const engine::Vec3 here = enemy.transform().position();
    engine::Vec3 push(0);
    for (const auto& entry : enemies_) {
        const EnemyAI* other = entry.get();
        if (!other || other == &enemy || other->IsDead()) continue;
        const engine::Vec3 away(here.x - other->transform().position().x, 0, here.z - other->transform().position().z);
        const float distance = glm::length(away);
        if (distance >= radius) continue;
        // Two soldiers on the same spot part along a fixed side rather than not at all.
        push += distance > 1e-3f ? away / distance * (1 - distance / radius) : engine::Vec3(1, 0, 0);
    }
    return push;
}

// Counts the engaged enemies registered ahead of this one and stops on reaching it. An enemy not
// in the registry gets the count of all engaged ones.
int EnemyDirector::FlankSlot(const EnemyAI& enemy) const {
    int slot = 0;
    for (const auto& entry : enemies_) {
        const EnemyAI* other = entry.get();
        if (other == &enemy) return slot;
        if (other && !other->IsDead() && (other->IsFighting() || other->CurrentState() == EnemyAI::State::Hunt)) ++slot;
    }
    return slot;
}

void EnemyDirector::BeforeUpdate(float /*deltaTime*/) {
    // Refilled before the early return below, so the budget is fresh even in a frame that starts
    // without enemies or player.
    plansLeft_ = kPlansPerFrame;
    std::erase_if(enemies_, [](const auto& entry) { return !entry; });
    // The Player call also fills player_, which the next line dereferences.
    if (enemies_.empty() || !Player()) return;
    const engine::Vec3 at = player_->transform().position();
    // Off the walkable cells the last good position stays, so hunters keep a reachable goal.
    if (Grid().Walkable(at)) playerGround_ = at;
}

GameRules& FindRules(engine::Scene& scene) {
    // One stateless instance serves every scene that has no rules of its own.
    static DefaultRules defaults;
    if (GameRules* rules = scene.FindObjectOfType<GameRules>(true)) return *rules;
    return defaults;
}

}  // namespace fpskit
