// What the enemies of one scene share: the difficulty, the nav grid, the player, and the noise of shots.
#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/fpskit/NavGrid.h"

namespace fpskit {

class EnemyAI;
class GameRules;
class PlayerCharacter;

// Reach it with `EnemyDirector::Of(scene)` (a scene system). The game sets the difficulty at level
// start: 0 is the easiest (mission 1), 1 the hardest; values outside are clamped. Difficulty makes
// enemies more accurate, quicker to react and fire, and harder-hitting.
class EnemyDirector final : public engine::SceneSystem {
public:
    // Shots are heard within this distance.
    static constexpr float kHearingRadius = 35;
    // Path plans and cover searches the enemies of a scene may make in one frame; the rest wait a frame
    // and walk their old plan meanwhile.
    static constexpr int kPlansPerFrame = 6;

    static EnemyDirector& Of(engine::Scene& scene);

    float Difficulty() const { return difficulty_; }
    void Difficulty(float value);
    // A figure between its easiest and hardest value, by the difficulty.
    float ByDifficulty(float easiest, float hardest) const { return easiest + (hardest - easiest) * difficulty_; }
    // Derived figures the enemies use.
    float AimSpreadDegrees() const;
    float ShotDamage() const;
    float ShotInterval() const;
    float ReactionSeconds() const;

    // The player the enemies fight (the first live PlayerCharacter of the scene, looked up lazily).
    PlayerCharacter* Player();
    // The scene's nav grid, built from the static colliders at its first use.
    const NavGrid& Grid();
    // Where the player last stood on a walkable cell: what hunters plan to.
    engine::Vec3 PlayerGround() const { return playerGround_; }
    // Tells every enemy within hearing that a shot went off here.
    void ReportShot(engine::Vec3 where);
    void Register(EnemyAI& enemy);
    void Unregister(EnemyAI& enemy);
    std::vector<EnemyAI*> LiveEnemies() const;
    // True when a plan is left in this frame's budget (and takes it).
    bool TakePlan();
    // A push away from the live enemies within `radius` of this one (stronger the closer they are).
    engine::Vec3 Separation(const EnemyAI& enemy, float radius) const;
    // This enemy's place among those going for the player (hunting or fighting), in the order they came
    // into play: 0 comes straight, the others fan out to the sides.
    int FlankSlot(const EnemyAI& enemy) const;

    void BeforeUpdate(float deltaTime) override;

    // Set by the scene system lookup.
    engine::Scene* scene = nullptr;

private:
    float difficulty_ = 0;
    int plansLeft_ = kPlansPerFrame;
    engine::Vec3 playerGround_{0};
    engine::Ref<PlayerCharacter> player_;
    NavGrid grid_;
    std::vector<engine::Ref<EnemyAI>> enemies_;
};

// The game's rules of a scene (a component implementing GameRules), or the kit's quiet defaults.
GameRules& FindRules(engine::Scene& scene);

}  // namespace fpskit
