#include "menus/MainScreen.h"

#include "data/ProfileManager.h"
#include "platform/ads/AdService.h"
#include "menus/LoadingScreen.h"
#include "platform/touch/TouchInput.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

void MainScreen::Start() {
    // A level or a result screen may have left the game paused.
    engine::Time::timeScale(1);
    ProfileManager::init();
    if (bgMusic) bgMusic->SetActive(ProfileManager::setttings->MusicIsOn());
}

void MainScreen::Update() {
    // The platform's back key arrives as escape.
    if (touch::TouchInput::GetKeyDown(engine::KeyCode::Escape)) OnClick("EXIT");
}

void MainScreen::OnClick(const std::string& action) {
    if (action == "PLAY") {
        LoadThroughWindow("helicopeter");
    } else if (action == "STORE") {
        LoadThroughWindow("Store");
    } else if (action == "SETTING") {
        if (SettingsWindow) SettingsWindow->SetActive(true);
    } else if (action == "EXIT") {
        if (ExtiWindow) ExtiWindow->SetActive(true);
    } else if (action == "RATE") {
        const std::string& configured = ads::AdService::Instance().Settings().storePageUrl;
        engine::Application::OpenURL(configured.empty() ? kFallbackStorePageUrl : configured);
    } else if (action == "ACHIVEMENTS" || action == "GetFreeCoins") {
        ads::AdService::Instance().showRewardedVideo(&MainScreen::CompleteMethod);
    }
}

void MainScreen::LoadThroughWindow(const std::string& scene) {
    // The window starts loading as soon as it is shown, so the name goes first.
    LoadingScreen::sceneName = scene;
    if (LoadingWindow) LoadingWindow->SetActive(true);
}

void MainScreen::CompleteMethod(const bool completed) {
    if (!ads::AdService::Instance().debug()) return;
    engine::Log::Line(std::string("Completed ") + (completed ? "True" : "False"));
}
