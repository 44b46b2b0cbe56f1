#include "menus/LoadGameScene.h"
#include "scenes/GameScenes.h"
#include "scenes/UiKit.h"

void BuildHelicopterScene(engine::Scene& scene) {
    engine::GameObject& canvas = ui::MakeCanvas(scene);
    ui::MakeStretchedPanel(canvas, "Background", {0.35f, 0.55f, 0.8f, 1});
    ui::MakeText(canvas, "TxtTitle", "INBOUND", ui::kTop, {0, 120}, {900, 120}, 72);
    auto& loader = canvas.AddComponent<LoadGameScene>();
    auto& skip = ui::MakeButton(canvas, "SkipButton", "SKIP", ui::kBottomRight, {-40, -40}, {240, 80});
    ui::BindCall(skip, loader, &LoadGameScene::LoadScene, "LoadScene");
}
