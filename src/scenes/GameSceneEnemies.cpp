// The level's enemies: soldiers waiting under two generators, two spawners, and the score popup of a kill.
#include <string>

#include "level/EnemyGenrator.h"
#include "level/ScoreFX.h"
#include "level/SoldierSpawner.h"
#include "models/SoldierFigure.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/KitRigs.h"
#include "platform/fpskit/SpawnerPoint.h"
#include "scenes/GameSceneParts.h"

namespace gamescene {

namespace {

constexpr int kPopupFontSize = 30;
constexpr engine::Color kGuardUniform{0.35f, 0.42f, 0.25f, 1};

struct Placement {
    engine::Vec3 position;
    bool patrol;
};

engine::GameObject& MakeSoldier(engine::Scene& scene, engine::Vec3 at, const engine::Template& popup, engine::Color uniform,
                                uint32_t variant) {
    engine::GameObject& soldier = fpskit::BuildSoldier(scene, at, uniform);
    models::DressSoldier(soldier, models::SoldierLook::Varied(uniform, variant));
    if (auto* ai = soldier.GetComponent<fpskit::EnemyAI>()) ai->scorePopup = popup;
    return soldier;
}

void BuildGenerator(engine::Scene& scene, engine::GameObject& holder, const std::string& name, engine::Vec3 at,
                    const std::vector<Placement>& soldiers, engine::GameObject& player, const engine::Template& popup) {
    engine::GameObject& generatorObject = scene.CreateObject(name, holder);
    generatorObject.transform().position(at);
    generatorObject.AddComponent<EnemyGenrator>().playerObj = &player;
    uint32_t variant = 0;
    for (const Placement& placement : soldiers) {
        engine::GameObject& soldier = MakeSoldier(scene, placement.position, popup, kGuardUniform, variant++);
        soldier.transform().SetParent(&generatorObject.transform());
        if (auto* ai = soldier.GetComponent<fpskit::EnemyAI>()) {
            ai->patrol = placement.patrol;
            ai->standWatch = !placement.patrol;
            if (placement.patrol) {
                ai->patrolPoints = {placement.position, placement.position + engine::Vec3(6, 0, 0),
                                    placement.position + engine::Vec3(6, 0, 6)};
            }
        }
        // Asleep until the player comes near.
        soldier.SetActive(false);
    }
}

void BuildSpawner(engine::Scene& scene, engine::GameObject& holder, const std::string& name, engine::Vec3 at, float initialDelay,
                  const engine::Template& popup) {
    engine::GameObject& object = scene.CreateObject(name, holder);
    object.transform().position(at);
    object.AddComponent<fpskit::SpawnerPoint>();
    auto& spawner = object.AddComponent<SoldierSpawner>();
    spawner.initialDelayTime = initialDelay;
    spawner.spawnDelay = 30;
    const engine::Color uniforms[] = {{0.3f, 0.3f, 0.32f, 1}, {0.45f, 0.38f, 0.26f, 1}};
    for (const engine::Color uniform : uniforms) {
        // Each soldier of a spawner looks a little different from the one before.
        spawner.NPCTemplates.push_back(engine::Template{"Soldier", [popup, uniform, variant = 0u](engine::Scene& target) mutable -> engine::GameObject& {
                                                            return MakeSoldier(target, {0, 0, 0}, popup, uniform, variant++);
                                                        }});
    }
}

}  // namespace

engine::Template ScorePopupTemplate() {
    return engine::Template{"ScorePopup", [](engine::Scene& scene) -> engine::GameObject& {
                                engine::GameObject& popup = scene.CreateObject("ScorePopup");
                                auto& score = popup.AddComponent<ScoreFX>();
                                score.PointSkin.label.fontSize = kPopupFontSize;
                                score.PointSkin.label.bold = true;
                                score.PointSkin.label.alignment = engine::TextAnchor::UpperCenter;
                                return popup;
                            }};
}

engine::GameObject& BuildEnemies(engine::Scene& scene, engine::GameObject& player) {
    const engine::Template popup = ScorePopupTemplate();
    engine::GameObject& holder = scene.CreateObject("enemy");
    BuildGenerator(scene, holder, "EnemyGenrator1", {-18, 0, 0},
                   {{{-20, 0.1f, -8}, false}, {{-24, 0.1f, 6}, true}, {{-8, 0.1f, -22}, false}, {{-30, 0.1f, 20}, false}},
                   player, popup);
    BuildGenerator(scene, holder, "EnemyGenrator2", {18, 0, 0},
                   {{{18, 0.1f, 8}, false}, {{24, 0.1f, -10}, true}, {{6, 0.1f, 24}, false}, {{30, 0.1f, -30}, false}},
                   player, popup);
    BuildSpawner(scene, holder, "SoldierSpawner1", {-40, 0.1f, 40}, 10, popup);
    BuildSpawner(scene, holder, "SoldierSpawner2", {40, 0.1f, -20}, 20, popup);
    // The briefing switches the enemies on when play begins.
    holder.SetActive(false);
    return holder;
}

}  // namespace gamescene
