#include "store/StoreScreen.h"

#include "data/ProfileManager.h"
#include "menus/LoadingScreen.h"
#include "platform/engine/Time.h"

void StoreScreen::Start() {
    ProfileManager::init();
    if (bgMusic) bgMusic->SetActive(ProfileManager::setttings->MusicIsOn());
}

void StoreScreen::OnEnable() {
    // The pause, completion and failure screens lead here with the game stopped.
    engine::Time::timeScale(1);
}

void StoreScreen::OnClick(const std::string& action) {
    if (action == "PLAY") {
        LoadThroughWindow("Game");
    } else if (action == "FREECASH") {
        if (FreeCashWindow) FreeCashWindow->SetActive(true);
    } else if (action == "FREEGOLD") {
        if (FreeGoldWindow) FreeGoldWindow->SetActive(true);
    } else if (action == "BACK") {
        LoadThroughWindow("Menu");
    }
}

void StoreScreen::LoadThroughWindow(const std::string& scene) {
    // The window starts loading as soon as it is shown, so the name goes first.
    LoadingScreen::sceneName = scene;
    if (LoadingWindow) LoadingWindow->SetActive(true);
}
