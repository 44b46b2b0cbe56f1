#include "app/BrowserPage.h"

#include "platform/engine/Engine.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace {

// The engine the page's frames run; it outlives the call that started it.
std::unique_ptr<engine::Engine>& RunningEngine() {
    static std::unique_ptr<engine::Engine> running;
    return running;
}

void PageFrame(void* /*unused*/) {
    auto& running = RunningEngine();
    if (!running) return;
    running->Frame();
    static bool shown = false;
    if (!shown) {
        shown = true;
        // The first frame is on the screen: the page takes its loading screen away.
        EM_ASM({
            if (Module.gameStarted) Module.gameStarted();
        });
    }
    if (!running->quitRequested()) return;
    emscripten_cancel_main_loop();
    running.reset();
    engine::PlayerPrefs::Save();
    EM_ASM({
        if (Module.gameEnded) Module.gameEnded();
    });
}

// The active scene, or null before the first one is up.
const engine::Scene* ActiveScene() {
    auto& running = RunningEngine();
    return running ? running->Scenes().activeScene() : nullptr;
}

// The control a player would press for the word: bound to it, or else named so; null unless exactly one.
const engine::Selectable* ControlFor(const engine::Scene& scene, const std::string& word) {
    std::vector<const engine::Selectable*> found;
    for (const auto* control : scene.FindObjectsOfType<engine::Selectable>()) {
        if (control->interactable && control->enabled() && control->clickListeners().BoundTo(word)) found.push_back(control);
    }
    if (found.empty()) {
        for (const auto* control : scene.FindObjectsOfType<engine::Selectable>()) {
            if (control->interactable && control->gameObject().name() == word) found.push_back(control);
        }
    }
    return found.size() == 1 ? found.front() : nullptr;
}

// Answers handed to the page stay valid until the next question.
const char* Answer(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

void RunFramesUntilQuit(std::unique_ptr<engine::Engine> engine) {
    RunningEngine() = std::move(engine);
    // The browser calls a frame per display refresh; this call does not return to its caller.
    emscripten_set_main_loop_arg(PageFrame, nullptr, 0, 1);
}

// What the page (and its tests) may ask the running game.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ember_page_scene() {
    const engine::Scene* scene = ActiveScene();
    return Answer(scene ? scene->name() : std::string());
}

// How many active objects match the name or path of names.
EMSCRIPTEN_KEEPALIVE int ember_page_active(const char* path) {
    const engine::Scene* scene = ActiveScene();
    if (!scene || !path) return 0;
    int count = 0;
    for (const auto& object : scene->objects()) {
        if (!object->destroyed() && object->activeInHierarchy() && engine::MatchesPath(*object, path)) ++count;
    }
    return count;
}

// "x y": the centre of the control for the word in page pixels from the canvas's top left; empty when
// no single active control answers to it.
EMSCRIPTEN_KEEPALIVE const char* ember_page_control(const char* word) {
    const engine::Scene* scene = ActiveScene();
    const engine::Selectable* control = scene && word ? ControlFor(*scene, word) : nullptr;
    const auto* rect = control ? control->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !control->gameObject().activeInHierarchy()) return Answer({});
    const engine::Vec2 centre = rect->ScreenRect().Center();
    return Answer(std::to_string(centre.x) + " " + std::to_string(centre.y));
}

// The saved value of a key as text (integers in decimal); empty when the save has no such entry.
EMSCRIPTEN_KEEPALIVE const char* ember_page_pref(const char* key) {
    if (!key) return Answer({});
    for (const auto& entry : engine::PlayerPrefs::Store().Entries()) {
        if (entry.key != key) continue;
        return Answer(entry.kind == engine::PrefKind::Integer ? std::to_string(entry.integer) : entry.text);
    }
    return Answer({});
}

}  // extern "C"

#else

void RunFramesUntilQuit(std::unique_ptr<engine::Engine> engine) {
    while (!engine->quitRequested()) engine->Frame();
}

#endif
