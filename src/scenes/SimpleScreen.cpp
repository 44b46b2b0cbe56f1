/*
 * Builds a canvas whose buttons share one navigator: each exit's word is both the caption and the
 * key under which a press finds its scene.
 */
#include "scenes/SimpleScreen.h"

#include "scenes/SceneNavigator.h"
#include "scenes/UiKit.h"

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
        // Buttons are 90 high, so 30 stays free between them: -40, 80, 200.
        y += 120;
    }
    // Made last, so it is drawn over the buttons.
    navigator.LoadingWindow = &ui::MakeLoadingWindow(canvas);
}
