/*
 * Turns mouse input into clicks on UI objects. Process casts a ray on press and remembers the
 * handler it found, then casts again on release and calls Click if both ended on the same one.
 * Raycast asks the overlays first, then walks DrawOrder backwards, so what is drawn last is hit
 * first. The remembered handler is the only state carried between frames.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/ModalWindow.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {
namespace {

// Parents go in before their children, so children lie on top. An inactive object cuts off its
// whole subtree, while a disabled graphic drops only itself.
void CollectGraphics(const GameObject& object, std::vector<Graphic*>& order) {
    if (!object.activeInHierarchy()) return;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->enabled()) order.push_back(graphic);
    }
    for (const Transform* child : object.transform().children()) CollectGraphics(child->gameObject(), order);
}

// The search starts at the hit object itself, so pressing an image inside a button yields the
// button.
GameObject* ClickHandlerFor(GameObject& hit) {
    for (Transform* step = &hit.transform(); step; step = step->parent()) {
        if (step->gameObject().GetComponent<Selectable>()) return &step->gameObject();
    }
    return &hit;
}

}  // namespace

std::string PointerHit::Describe() const {
    if (overlay) return overlay->OverlayName();
    if (handler) return handler->name();
    return {};
}

std::vector<Graphic*> EventSystem::DrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases = scene.FindObjectsOfType<Canvas>();
    // Stable, so canvases with equal sortingOrder keep the order in which the scene returned them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> order;
    for (const Canvas* canvas : canvases) {
        // A canvas nested in another is drawn with its parent.
        const Transform* parent = canvas->transform().parent();
        // Its graphics are already collected by the walk from the outer canvas and would otherwise
        // be listed twice.
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        CollectGraphics(canvas->gameObject(), order);
    }
    return order;
}

PointerHit EventSystem::Raycast(const Scene& scene, Vec2 screenPosition, const std::vector<PointerOverlay*>& overlays) {
    PointerHit hit;
    // The last overlay in the list is asked first.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        if ((*it)->ClaimsPointer(screenPosition)) {
            hit.overlay = *it;
            return hit;
        }
    }
    const auto order = DrawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* graphic = *it;
        // A graphic that is no target lets the press through to what lies beneath, as Text does by
        // default.
        if (!graphic->raycastTarget) continue;
        const RectTransform* rect = graphic->rectTransform();
        if (!rect || !rect->ScreenRect().Contains(screenPosition)) continue;
        // While a window is open, whatever lies outside it is out of reach: the press goes nowhere.
        if (!ModalWindow::Reaches(scene, graphic->gameObject())) return hit;
        hit.graphic = graphic;
        hit.handler = ClickHandlerFor(graphic->gameObject());
        return hit;
    }
    return hit;
}

void EventSystem::Process(Scene& scene, const std::vector<PointerOverlay*>& overlays) {
    const Vec2 position = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        const PointerHit hit = Raycast(scene, position, overlays);
        if (hit.overlay) {
            hit.overlay->OnPointerPressed(position);
            // Forgets any earlier press, so the release after an overlay press cannot click a
            // control.
            pressedHandler_.reset();
        } else {
            pressedHandler_ = hit.handler;
            if (hit.handler) {
                if (auto* selectable = hit.handler->GetComponent<Selectable>()) selectable->pressed = true;
            }
        }
    }
    // Checked after the press, so a press and release in the same frame still make a click.
    if (!Input::GetMouseButtonUp(0)) return;
    GameObject* pressed = pressedHandler_.get();
    pressedHandler_.reset();
    if (!pressed) return;
    // Comes before the release is tested, so the pressed look ends even when the pointer was
    // dragged off the control.
    if (auto* selectable = pressed->GetComponent<Selectable>()) selectable->pressed = false;
    const PointerHit release = Raycast(scene, position, overlays);
    // Handlers are compared, not graphics: pressing a button's icon and releasing on its
    // background still counts.
    if (release.handler != pressed || !pressed->activeInHierarchy()) return;
    Click(*pressed, position);
}

void EventSystem::Click(GameObject& control, Vec2 screenPosition) {
    const PointerEvent event{screenPosition};
    // Every component on the handler hears the click; a button's own listeners run through it.
    const auto& components = control.components();
    // A listener may change the object's components, so the loop runs over its own list of
    // references and checks each again just before calling it.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : components) receivers.emplace_back(component.get());
    for (auto& receiver : receivers) {
        if (Component* component = receiver.get(); component && component->isActiveAndEnabled()) {
            SafeCall(*component, "OnPointerClick", [&] { component->OnPointerClick(event); });
        }
    }
}

}  // namespace engine
