#include "platform/backend/sdl/input/MenuNavigator.h"

#include <limits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace engine::sdl {
namespace {

// How much a sideways offset counts against a candidate compared with distance along the direction.
constexpr float kSidewaysPenalty = 2.0f;

bool Usable(const Selectable& control) {
    return control.interactable && control.isActiveAndEnabled() && control.gameObject().GetComponent<RectTransform>();
}

glm::vec2 CentreOf(const Selectable& control) {
    const Rect rect = control.gameObject().GetComponent<RectTransform>()->ScreenRect();
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

}  // namespace

GameObject* MenuNavigator::Focused() const {
    GameObject* object = focused_.get();
    if (!object || !object->activeInHierarchy()) return nullptr;
    const Selectable* control = object->GetComponent<Selectable>();
    return control && Usable(*control) ? object : nullptr;
}

bool MenuNavigator::FocusCentre(glm::vec2& centre) const {
    const GameObject* object = Focused();
    if (!object) return false;
    centre = CentreOf(*object->GetComponent<Selectable>());
    return true;
}

void MenuNavigator::Move(const Scene& scene, glm::vec2 direction) {
    std::vector<Selectable*> controls;
    for (Selectable* control : scene.FindObjectsOfType<Selectable>()) {
        if (Usable(*control)) controls.push_back(control);
    }
    if (controls.empty()) {
        focused_.reset();
        return;
    }
    const GameObject* current = Focused();
    if (!current) {
        Selectable* best = controls.front();
        for (Selectable* control : controls) {
            const glm::vec2 c = CentreOf(*control);
            const glm::vec2 b = CentreOf(*best);
            if (c.y < b.y - 1 || (c.y <= b.y + 1 && c.x < b.x)) best = control;
        }
        focused_ = &best->gameObject();
        return;
    }
    const glm::vec2 from = CentreOf(*current->GetComponent<Selectable>());
    const glm::vec2 along = glm::normalize(direction);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* control : controls) {
        if (&control->gameObject() == current) continue;
        const glm::vec2 offset = CentreOf(*control) - from;
        const float forward = glm::dot(offset, along);
        if (forward <= 1.0f) continue;
        const float sideways = glm::length(offset - along * forward);
        const float score = forward + sideways * kSidewaysPenalty;
        if (score < bestScore) {
            bestScore = score;
            best = control;
        }
    }
    if (best) focused_ = &best->gameObject();
}

}  // namespace engine::sdl
