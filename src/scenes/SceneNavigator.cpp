/*
 * Hands the scene found under a button's word to LoadingScreen before activating the loading
 * window; unknown words do nothing.
 */
#include "scenes/SceneNavigator.h"

#include "menus/LoadingScreen.h"

void SceneNavigator::OnClick(const std::string& action) {
    const auto found = destinations.find(action);
    if (found == destinations.end() || !LoadingWindow) return;
    LoadingScreen::sceneName = found->second;
    LoadingWindow->SetActive(true);
}
