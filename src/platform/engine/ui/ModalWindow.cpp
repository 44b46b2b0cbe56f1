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

void ModalWindow::OnEnable() { openedFrame_ = Time::frameCount(); }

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
    std::vector<ModalWindow*> open = scene.FindObjectsOfType<ModalWindow>();
    std::erase_if(open, [](const ModalWindow* window) { return !window->enabled(); });
    if (open.size() <= 1) return open.empty() ? nullptr : open.front();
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
