#include "scenes/GameScenes.h"
#include "scenes/SimpleScreen.h"

void BuildMenuScene(engine::Scene& scene) {
    BuildSimpleScreen(scene, "EMBER FRONT", {{"PLAY", "helicopeter"}, {"STORE", "Store"}});
}
