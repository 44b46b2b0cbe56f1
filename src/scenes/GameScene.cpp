// The level scene "Game": the compound, the player and enemies, the controller and the level's screens.
#include "ads/AdController.h"
#include "level/GameController.h"
#include "level/LevelRules.h"
#include "level/testFps.h"
#include "platform/fpskit/KitRigs.h"
#include "scenes/CompoundDressing.h"
#include "scenes/GameSceneParts.h"
#include "scenes/GameScenes.h"
#include "scenes/UiKit.h"

namespace gamescene {

namespace {
bool fpsShown = false;
}  // namespace

void ShowFps(bool shown) { fpsShown = shown; }
bool FpsShown() { return fpsShown; }

}  // namespace gamescene

void PrepareGameSceneAssets() {}

void BuildGameScene(engine::Scene& scene) {
    // The controller comes first, so the screens that start after it read the level's own counters.
    engine::GameObject& control = scene.CreateObject("GameController");
    auto& controller = control.AddComponent<GameController>();
    control.AddComponent<LevelRules>();
    controller.playerPoints = gamescene::BuildStartPoints(scene);

    gamescene::BuildCompound(scene);
    dressing::DressCompound(scene);
    dressing::BuildCountry(scene);
    engine::GameObject& player = fpskit::BuildPlayer(scene, {0, 0.1f, -30}, false);
    controller.PlayerObj = &player;
    engine::GameObject& enemies = gamescene::BuildEnemies(scene, player);

    engine::GameObject& canvas = ui::MakeCanvas(scene);
    gamescene::BuildHud(scene, canvas, controller, player);
    gamescene::BuildBriefing(canvas, enemies);
    gamescene::BuildResultWindows(canvas, controller);

    scene.CreateObject("AdController").AddComponent<AdController>();

    engine::GameObject& fps = scene.CreateObject("testFps");
    fps.AddComponent<testFps>();
    fps.SetActive(gamescene::FpsShown());
}
