/*
 * Keeps a drawn picture and the conditions it was drawn under, to tell when it has to be drawn
 * again. A redraw runs in order: Due, Canvas, drawing into DrawTarget, Resolve, then Drawn, which
 * stores the camera, veil and frame that the next Due compares.
 */
#include "platform/backend/sdl/render/HeldPicture.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/render/Camera.h"

namespace engine::sdl {

bool HeldPicture::Due(const Camera& camera, glm::ivec2 size, const std::optional<glm::vec4>& veil, uint64_t frame,
                      bool still) const {
    if (!picture_ || drawnBy_.get() != &camera || veil_ != veil) return true;
    if (picture_->Width() != size.x || picture_->Height() != size.y) return true;
    // Comes after the checks above, so holding still skips the age check but not a change of
    // camera, veil or size.
    if (still) return false;
    return camera.NewPictureDue(drawnFrame_, frame);
}

RenderTarget* HeldPicture::Canvas(glm::ivec2 size, bool smooth, std::string& error) {
    if (!picture_ || picture_->Width() != size.x || picture_->Height() != size.y) {
        // Without a camera on record Picture gives null and Due gives true, so the new canvas is
        // not shown before Drawn is called.
        drawnBy_.reset();
        smooth_.reset();
        smoothRefused_ = false;
        picture_ = RenderTarget::Create(size.x, size.y, error);
    }
    if (!smooth) {
        smooth_.reset();
    } else if (picture_ && !smooth_ && !smoothRefused_) {
        std::string refused;
        smooth_ = MultisampledCanvas::Create(size.x, size.y, refused);
        if (!smooth_) {
            Log::Warning("The backdrop is drawn without smoothing: " + refused);
            // Without this flag each call at this size would ask the driver and log the warning
            // again.
            smoothRefused_ = true;
        }
    }
    return picture_.get();
}

Viewport HeldPicture::DrawTarget() const {
    if (smooth_) return smooth_->Target();
    return picture_ ? picture_->Target() : Viewport{};
}

void HeldPicture::Resolve() const {
    if (smooth_ && picture_) smooth_->ResolveTo(picture_->Target());
}

void HeldPicture::Drawn(const Camera& camera, const std::optional<glm::vec4>& veil, uint64_t frame) {
    drawnBy_ = &camera;
    veil_ = veil;
    drawnFrame_ = frame;
}

}  // namespace engine::sdl
