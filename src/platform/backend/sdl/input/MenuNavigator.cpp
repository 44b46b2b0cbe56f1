/*
 * Chooses which control of a menu holds the focus, working from the controls' screen rectangles.
 * Cycle sorts the usable controls into reading order and steps through that list, while Move
 * scores them by their distance along and across a direction. Both gather the candidates afresh on
 * each call, so controls that appear, hide or shift need no bookkeeping. The state kept between
 * calls is the focused object, and Focused tests it again on each read, so a control that stops
 * being usable counts as no focus.
 */
#include "platform/backend/sdl/input/MenuNavigator.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/ModalWindow.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace engine::sdl {
namespace {

// How much a sideways offset counts against a candidate compared with distance along the direction.
constexpr float kSidewaysPenalty = 2.0f;

// A row of controls: centres this close in height read as one line.
constexpr float kRowTolerance = 8.0f;

// The RectTransform test also guards CentreOf, which dereferences that component without a check;
// call CentreOf only on controls that passed here.
bool Usable(const Selectable& control) {
    return control.interactable && control.isActiveAndEnabled() && control.gameObject().GetComponent<RectTransform>() &&
           ModalWindow::Reaches(control.gameObject().scene(), control.gameObject());
}

glm::vec2 CentreOf(const Selectable& control) {
    const Rect rect = control.gameObject().GetComponent<RectTransform>()->ScreenRect();
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

std::vector<Selectable*> UsableControls(const Scene& scene) {
    std::vector<Selectable*> controls;
    for (Selectable* control : scene.FindObjectsOfType<Selectable>()) {
        if (Usable(*control)) controls.push_back(control);
    }
    return controls;
}

}  // namespace

GameObject* MenuNavigator::Focused() const {
    GameObject* object = focused_.get();
    if (!object || !object->activeInHierarchy()) return nullptr;
    const Selectable* control = object->GetComponent<Selectable>();
    return control && Usable(*control) ? object : nullptr;
}

// Leaves centre untouched when it returns false.
bool MenuNavigator::FocusCentre(glm::vec2& centre) const {
    const GameObject* object = Focused();
    if (!object) return false;
    centre = CentreOf(*object->GetComponent<Selectable>());
    return true;
}

bool MenuNavigator::Focus(GameObject* control) {
    const Selectable* selectable = control ? control->GetComponent<Selectable>() : nullptr;
    // A refused control leaves the earlier focus in place.
    if (!selectable || !control->activeInHierarchy() || !Usable(*selectable)) return false;
    focused_ = control;
    return true;
}

void MenuNavigator::Cycle(const Scene& scene, int step) {
    std::vector<Selectable*> controls = UsableControls(scene);
    if (controls.empty()) {
        focused_.reset();
        return;
    }
    std::stable_sort(controls.begin(), controls.end(), [](const Selectable* a, const Selectable* b) {
        const glm::vec2 ca = CentreOf(*a);
        const glm::vec2 cb = CentreOf(*b);
        if (std::abs(ca.y - cb.y) > kRowTolerance) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    const GameObject* current = Focused();
    // With no focus, current is null and matches no control, so the search ends at end() and the
    // starting index below stands.
    const auto at = std::find_if(controls.begin(), controls.end(),
                                 [current](const Selectable* control) { return &control->gameObject() == current; });
    const int count = static_cast<int>(controls.size());
    int index = step > 0 ? 0 : count - 1;
    // The remainder of a negative number is negative in C++, hence the second one: with 4
    // controls, a step of -1 from index 0 gives -1, then 3, the last control.
    if (at != controls.end()) index = ((static_cast<int>(at - controls.begin()) + step) % count + count) % count;
    focused_ = &controls[static_cast<size_t>(index)]->gameObject();
}

void MenuNavigator::Move(const Scene& scene, glm::vec2 direction) {
    const std::vector<Selectable*> controls = UsableControls(scene);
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
            // More than one unit higher wins outright; within one unit the control further left
            // wins.
            if (c.y < b.y - 1 || (c.y <= b.y + 1 && c.x < b.x)) best = control;
        }
        focused_ = &best->gameObject();
        return;
    }
    const glm::vec2 from = CentreOf(*current->GetComponent<Selectable>());
    // The direction must not be zero, as normalize divides by its length.
    const glm::vec2 along = glm::normalize(direction);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* control : controls) {
        if (&control->gameObject() == current) continue;
        const glm::vec2 offset = CentreOf(*control) - from;
        const float forward = glm::dot(offset, along);
        // Drops controls behind, level with or barely ahead of the current one, so a move to the
        // right cannot land on a control straight below.
        if (forward <= 1.0f) continue;
        const float sideways = glm::length(offset - along * forward);
        // Moving right, a control 60 ahead and 30 aside scores 60 + 30 * 2 = 120 and loses to one
        // 100 straight ahead.
        const float score = forward + sideways * kSidewaysPenalty;
        if (score < bestScore) {
            bestScore = score;
            best = control;
        }
    }
    // With nothing ahead the focus stays where it is; unlike Cycle, this does not wrap around.
    if (best) focused_ = &best->gameObject();
}

}  // namespace engine::sdl
