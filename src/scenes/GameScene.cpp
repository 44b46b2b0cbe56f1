#include "scenes/GameScenes.h"
#include "scenes/SimpleScreen.h"

void PrepareGameSceneAssets() {}

void BuildGameScene(engine::Scene& scene) { BuildSimpleScreen(scene, "MISSION", {{"HOME", "Menu"}, {"STORE", "Store"}}); }
