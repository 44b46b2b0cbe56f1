// A dialog window of the menus and the store. One opened over another dialog darkens the screen far more
// than a dialog alone does, so the dialog beneath (and its own CLOSE button) all but disappears until
// the one on top closes and the player is back in it.
#pragma once

#include "platform/engine/Component.h"

class DialogCover : public engine::Component {
public:
    // How much of the screen the backdrop hides: alone, and over another open dialog.
    static constexpr float AloneDim = 0.6f;
    static constexpr float CoveringDim = 0.9f;

    void OnEnable() override;
};
