// The level's enemies: soldiers waiting under two generators, four spawners at the compound's corners
// (both as the mission's pace wants them), and the score popup of a kill.
#include <string>

#include "data/ProfileManager.h"
#include "data/UserProfile.h"
#include "level/EnemyGenrator.h"
#include "level/ScoreFX.h"
#include "level/SoldierSpawner.h"
#include "models/SoldierFigure.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/KitRigs.h"
#include "platform/fpskit/SpawnerPoint.h"
#include "scenes/GameSceneParts.h"
#include "scenes/MissionPace.h"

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
                  float spawnDelay, const engine::Template& popup) {
    engine::GameObject& object = scene.CreateObject(name, holder);
    object.transform().position(at);
    object.AddComponent<fpskit::SpawnerPoint>();
    auto& spawner = object.AddComponent<SoldierSpawner>();
    spawner.initialDelayTime = initialDelay;
    spawner.spawnDelay = spawnDelay;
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
    ProfileManager::init();
    const MissionPace pace = MissionPace::For(ProfileManager::userProfile->SelectedMission());
    const engine::Template popup = ScorePopupTemplate();
    engine::GameObject& holder = scene.CreateObject("enemy");
    // The waiting soldiers' places, taken in turn from the west and the east generator as the mission
    // wants more of them. The first stands mid-yard, within waking reach of every start point; the last
    // of the east is inside the depot.
    const std::vector<Placement> west = {{{-6, 0.1f, -4}, false}, {{-24, 0.1f, 6}, true}, {{-8, 0.1f, -22}, false}, {{-30, 0.1f, 20}, false}};
    const std::vector<Placement> east = {{{18, 0.1f, 8}, false}, {{24, 0.1f, -10}, true}, {{6, 0.1f, 24}, false}, {{30, 0.1f, -30}, false}};
    std::vector<Placement> westTaken, eastTaken;
    for (int i = 0; i < pace.waitingSoldiers; ++i) {
        const size_t turn = static_cast<size_t>(i / 2);
        if (i % 2 == 0 && turn < west.size()) westTaken.push_back(west[turn]);
        if (i % 2 == 1 && turn < east.size()) eastTaken.push_back(east[turn]);
    }
    BuildGenerator(scene, holder, "EnemyGenrator1", {-18, 0, 0}, westTaken, player, popup);
    BuildGenerator(scene, holder, "EnemyGenrator2", {18, 0, 0}, eastTaken, player, popup);
    // The corners take turns, so soldiers come from every side one after another.
    const engine::Vec3 corners[MissionPace::kSpawners] = {{-42, 0.1f, 42}, {42, 0.1f, -42}, {42, 0.1f, 42}, {-42, 0.1f, -42}};
    for (int i = 0; i < MissionPace::kSpawners; ++i) {
        BuildSpawner(scene, holder, "SoldierSpawner" + std::to_string(i + 1), corners[i], pace.FirstSpawnOf(i), pace.SpawnDelay(), popup);
    }
    // The briefing switches the enemies on when play begins.
    holder.SetActive(false);
    return holder;
}

}  // namespace gamescene
