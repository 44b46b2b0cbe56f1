#include "menus/DialogCover.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Graphic.h"

void DialogCover::OnEnable() {
    bool over = false;
    for (const DialogCover* other : gameObject().scene().FindObjectsOfType<DialogCover>()) over = over || other != this;
    // A dialog without a backdrop of its own (a panel set in the screen) only counts as one beneath.
    if (auto* backdrop = GetComponent<engine::Image>(); backdrop && backdrop->color.a < 1) {
        backdrop->color.a = over ? CoveringDim : AloneDim;
    }
}
