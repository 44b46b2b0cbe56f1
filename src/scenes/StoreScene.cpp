#include "scenes/GameScenes.h"
#include "scenes/SimpleScreen.h"

void BuildStoreScene(engine::Scene& scene) { BuildSimpleScreen(scene, "STORE", {{"BACK", "Menu"}, {"PLAY", "Game"}}); }
