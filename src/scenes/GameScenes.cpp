#include "scenes/GameScenes.h"

#include "menus/LoadGameScene.h"
#include "platform/engine/SceneManager.h"
#include "scenes/SceneNavigator.h"
#include "scenes/UiKit.h"

namespace {

// A simple screen: a title and one button per way out, each through the loading window.
void BuildSimpleScreen(engine::Scene& scene, const std::string& title,
                       const std::vector<std::pair<std::string, std::string>>& exits) {
    engine::GameObject& canvas = ui::MakeCanvas(scene);
    ui::MakeStretchedPanel(canvas, "Background", {0.12f, 0.14f, 0.18f, 1});
    ui::MakeText(canvas, "TxtTitle", title, ui::kTop, {0, 120}, {900, 120}, 72);
    auto& navigator = canvas.AddComponent<SceneNavigator>();
    float y = -40;
    for (const auto& [word, destination] : exits) {
        navigator.destinations[word] = destination;
        auto& button = ui::MakeButton(canvas, word, word, ui::kCenter, {0, y}, {360, 90});
        ui::BindWord(button, navigator, &SceneNavigator::OnClick, word);
        y += 120;
    }
    navigator.LoadingWindow = &ui::MakeLoadingWindow(canvas);
}

void BuildOpeningFlight(engine::Scene& scene) {
    engine::GameObject& canvas = ui::MakeCanvas(scene);
    ui::MakeStretchedPanel(canvas, "Background", {0.35f, 0.55f, 0.8f, 1});
    ui::MakeText(canvas, "TxtTitle", "INBOUND", ui::kTop, {0, 120}, {900, 120}, 72);
    auto& loader = canvas.AddComponent<LoadGameScene>();
    auto& skip = ui::MakeButton(canvas, "SkipButton", "SKIP", ui::kBottomRight, {-40, -40}, {240, 80});
    ui::BindCall(skip, loader, &LoadGameScene::LoadScene, "LoadScene");
}

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register("Menu", {nullptr, [](engine::Scene& scene) {
                                 BuildSimpleScreen(scene, "EMBER FRONT", {{"PLAY", "helicopeter"}, {"STORE", "Store"}});
                             }});
    scenes.Register("Store", {nullptr, [](engine::Scene& scene) {
                                  BuildSimpleScreen(scene, "STORE", {{"BACK", "Menu"}, {"PLAY", "Game"}});
                              }});
    scenes.Register("helicopeter", {nullptr, BuildOpeningFlight});
    scenes.Register("Game", {nullptr, [](engine::Scene& scene) {
                                 BuildSimpleScreen(scene, "MISSION", {{"HOME", "Menu"}, {"STORE", "Store"}});
                             }});
}
