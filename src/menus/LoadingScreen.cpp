#include "menus/LoadingScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

std::string LoadingScreen::sceneName;

void LoadingScreen::OnEnable() { StartCoroutine(LoadScene()); }

void LoadingScreen::Update() {
    if (async && bar) bar->fillAmount = async->progress();
}

engine::Routine LoadingScreen::LoadScene() {
    if (sceneName.empty()) co_return;
    async = engine::Engine::Get().Scenes().LoadSceneAsync(sceneName);
    engine::Log::Line("start loading");
    co_await engine::WaitForOperation{async};
}
