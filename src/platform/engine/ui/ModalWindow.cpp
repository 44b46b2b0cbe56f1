#include "platform/engine/ui/ModalWindow.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {
namespace {

// The scene's open windows, kept as they open and close: the player, the weapons and the back end ask
// every frame whether one is open, and a search of every object for it grows with the scene.
struct OpenModalWindows : SceneSystem {
    std::vector<ModalWindow*> windows;
};

void Forget(Scene& scene, const ModalWindow& window) {
    if (auto* open = scene.FindSystem<OpenModalWindows>()) std::erase(open->windows, &window);
}

}  // namespace

void ModalWindow::OnEnable() {
    openedFrame_ = Time::frameCount();
    std::vector<ModalWindow*>& open = gameObject().scene().System<OpenModalWindows>().windows;
    if (std::find(open.begin(), open.end(), this) == open.end()) open.push_back(this);
}

void ModalWindow::OnDisable() { Forget(gameObject().scene(), *this); }

void ModalWindow::OnDestroy() { Forget(gameObject().scene(), *this); }

void ModalWindow::Update() {
    if (Time::frameCount() == openedFrame_ || Topmost(gameObject().scene()) != this) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
        Press(submit);
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        Press(cancel);
    }
}

void ModalWindow::Press(const Ref<GameObject>& control) const {
    GameObject* target = control.get();
    if (!target || !target->activeInHierarchy()) return;
    const Selectable* button = target->GetComponent<Selectable>();
    if (button && !button->interactable) return;
    const RectTransform* rect = target->GetComponent<RectTransform>();
    EventSystem::Click(*target, rect ? rect->ScreenRect().Center() : Vec2(0));
}

ModalWindow* ModalWindow::Topmost(const Scene& scene) {
    const auto* windows = scene.FindSystem<OpenModalWindows>();
    if (!windows || windows->windows.empty()) return nullptr;
    const std::vector<ModalWindow*>& open = windows->windows;
    if (open.size() == 1) return open.front();
    // Several at once (a window opened over another): the one whose graphics are drawn last is on top.
    const std::vector<Graphic*> order = EventSystem::DrawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        ModalWindow* owner = (*it)->gameObject().GetComponentInParent<ModalWindow>();
        if (owner && std::find(open.begin(), open.end(), owner) != open.end()) return owner;
    }
    return open.back();
}

bool ModalWindow::Reaches(const Scene& scene, const GameObject& object) {
    const ModalWindow* top = Topmost(scene);
    return !top || object.transform().IsChildOf(top->transform());
}

}  // namespace engine
