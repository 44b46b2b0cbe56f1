/*
 * Enabling the window sets the picture from sceneName and starts the coroutine, which keeps the
 * running load in async, where Update reads the progress for the bar.
 */
#include "menus/LoadingScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/Postcards.h"

std::string LoadingScreen::sceneName;

void LoadingScreen::OnEnable() {
    ShowPicture();
    StartCoroutine(LoadScene());
}

void LoadingScreen::ShowPicture() {
    if (!picture) return;
    // The opening flight and the level both lead to the compound.
    const bool toCompound = sceneName == "Game" || sceneName == "helicopeter";
    picture->texture = engine::kCompoundPostcard;
    picture->gameObject().SetActive(toCompound);
}

void LoadingScreen::Update() {
    if (async && bar) bar->fillAmount = async->progress();
}

engine::Routine LoadingScreen::LoadScene() {
    // Without a name no load is started, and async is left as it was.
    if (sceneName.empty()) co_return;
    async = engine::Engine::Get().Scenes().LoadSceneAsync(sceneName);
    engine::Log::Line("start loading");
    co_await engine::WaitForOperation{async};
}
