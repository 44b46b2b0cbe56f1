// The soldier's figure: a head with a face under a helmet or a cap, a chest in a vest, jointed arms and
// legs and the rifle, put on the kit's soldier so that his animator can move it. A little variety comes
// from the uniform's colour, the headgear and the face.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

namespace models {

enum class Headgear { Helmet, Cap };

struct SoldierLook {
    engine::Color uniform{0.35f, 0.42f, 0.25f, 1};
    Headgear headgear = Headgear::Helmet;
    bool darkSkin = false;

    // The look of the n-th soldier of a group in the given uniform: headgear and face take turns.
    static SoldierLook Varied(engine::Color uniform, uint32_t n);
};

// Puts the figure on a soldier built by the kit (fpskit::BuildSoldier): the body parts keep their
// colliders and lose their block looks, and the rifle gets its model.
void DressSoldier(engine::GameObject& soldier, const SoldierLook& look);

}  // namespace models
