#include "app/BrowserPage.h"

#include "platform/engine/Engine.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/GameSetup.h"

#include "platform/ads/AdService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/fpskit/PlayerCharacter.h"

namespace {

// The engine the page's frames run; it outlives the call that started it.
std::unique_ptr<engine::Engine>& RunningEngine() {
    static std::unique_ptr<engine::Engine> running;
    return running;
}

void CopySaveToPageStorage() {
    EM_ASM({
        if (Module.saveWritten) Module.saveWritten();
    });
}

// When the save's files last changed, as the file system tells it.
struct SaveStamp {
    long long modified = 0;
    long long size = -1;
    bool operator==(const SaveStamp&) const = default;
};

SaveStamp StampOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return {};
    return {static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec,
            static_cast<long long>(status.st_size)};
}

// Everyday writes (a shot's ammunition, a switched setting) are kept against a killed game, which on a
// page means a closed tab: after any frame that changed the save, the page copies it.
void CopySaveIfChanged(const engine::Engine& engine) {
    static std::vector<SaveStamp> last;
    const std::string save = SavePath(engine.dataPath());
    const std::vector<SaveStamp> now{StampOf(save), StampOf(save + "-journal")};
    if (now == last) return;
    last = now;
    CopySaveToPageStorage();
}

void PageFrame(void* /*unused*/) {
    auto& running = RunningEngine();
    if (!running) return;
    running->Frame();
    CopySaveIfChanged(*running);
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

const char* PointAnswer(const engine::Vec2 point) {
    return Answer(std::to_string(point.x) + " " + std::to_string(point.y));
}

// The one active object matching the path, or null.
const engine::GameObject* OnlyActive(const engine::Scene& scene, const std::string& path) {
    const engine::GameObject* found = nullptr;
    for (const auto& object : scene.objects()) {
        if (object->destroyed() || !object->activeInHierarchy() || !engine::MatchesPath(*object, path)) continue;
        if (found) return nullptr;
        found = object.get();
    }
    return found;
}

}  // namespace

void RunFramesUntilQuit(std::unique_ptr<engine::Engine> engine) {
    RunningEngine() = std::move(engine);
    // Purchases and mission results are copied the moment they are written.
    engine::SetAfterDurableWrite(CopySaveToPageStorage);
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
// no single active control answers to it, or something else (a dialog, an ad) would take a press there.
EMSCRIPTEN_KEEPALIVE const char* ember_page_control(const char* word) {
    const engine::Scene* scene = ActiveScene();
    const engine::Selectable* control = scene && word ? ControlFor(*scene, word) : nullptr;
    const auto* rect = control ? control->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !control->gameObject().activeInHierarchy()) return Answer({});
    const engine::Vec2 centre = rect->ScreenRect().Center();
    const auto hit = engine::EventSystem::Raycast(*scene, centre, RunningEngine()->overlays());
    if (hit.handler != &control->gameObject() || hit.overlay) return Answer({});
    return PointAnswer(centre);
}

// The text shown by the one active object matching the path; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* ember_page_text(const char* path) {
    const engine::Scene* scene = ActiveScene();
    const engine::GameObject* object = scene && path ? OnlyActive(*scene, path) : nullptr;
    const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return Answer(text ? text->text : std::string());
}

// The full-screen ad: empty when none is up, "wait" while it offers no way out yet, else the centre of
// the control that ends it (skip, or close) in page pixels.
EMSCRIPTEN_KEEPALIVE const char* ember_page_ad() {
    if (!RunningEngine()) return Answer({});
    const auto& card = ads::AdService::Instance().OnScreen().card;
    if (!card) return Answer({});
    if (!card->skipOffered && !card->closeOffered) return Answer("wait");
    const engine::Rect control = card->skipOffered ? card->skipRect : card->closeRect;
    const float scale = engine::Canvas::ScaleFactor();
    return PointAnswer(control.Center() * scale);
}

// "x y": the centre of the control a key or the gamepad would press now, in page pixels; empty when none
// has the focus.
EMSCRIPTEN_KEEPALIVE const char* ember_page_focused() {
    auto& running = RunningEngine();
    const engine::GameObject* focused = running ? running->backend().FocusedControl() : nullptr;
    const auto* rect = focused ? focused->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? PointAnswer(rect->ScreenRect().Center()) : Answer({});
}

// "x y z yaw pitch": where the player stands (metres) and looks (degrees); empty outside the level.
EMSCRIPTEN_KEEPALIVE const char* ember_page_player() {
    const engine::Scene* scene = ActiveScene();
    const auto* player = scene ? scene->FindObjectOfType<fpskit::PlayerCharacter>() : nullptr;
    if (!player) return Answer({});
    const engine::Vec3 at = player->transform().position();
    return Answer(std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z) + " " +
                  std::to_string(player->Yaw()) + " " + std::to_string(player->Pitch()));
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
