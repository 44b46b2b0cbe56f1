// Delivers pointer presses to the topmost widget under the pointer, after any overlay that claims them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;
class Graphic;
class Scene;

// Something drawn above every canvas (an ad card, for one) that may take presses before the UI.
class PointerOverlay {
public:
    virtual ~PointerOverlay() = default;
    // Whether the overlay takes a press at this position now; if so the UI never sees it.
    virtual bool ClaimsPointer(Vec2 screenPosition) const = 0;
    virtual void OnPointerPressed(Vec2 screenPosition) = 0;
    virtual std::string OverlayName() const = 0;
};

struct PointerHit {
    Graphic* graphic = nullptr;
    // The object that handles a click: the nearest ancestor with a button or toggle, else the hit object.
    GameObject* handler = nullptr;
    PointerOverlay* overlay = nullptr;

    // What took the press, for messages: an overlay name or an object name; empty when nothing did.
    std::string Describe() const;
};

class EventSystem {
public:
    // Graphics in the order they are drawn, the last on top.
    static std::vector<Graphic*> DrawOrder(const Scene& scene);
    static PointerHit Raycast(const Scene& scene, Vec2 screenPosition, const std::vector<PointerOverlay*>& overlays);

    // Tells every component on a control's object that it was clicked, as a finished press does.
    static void Click(GameObject& control, Vec2 screenPosition);

    // Runs once a frame from the engine with that frame's pointer input.
    void Process(Scene& scene, const std::vector<PointerOverlay*>& overlays);

private:
    Ref<GameObject> pressedHandler_;
};

}  // namespace engine
