// The lowered picture of a slow screen view (a menu's backdrop), kept between frames: the world is drawn into
// it only every few frames and stretched over the screen from it in between, with the veil the 2D pass lays
// over the whole screen already laid in.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/sdl/render/MultisampledCanvas.h"
#include "platform/backend/sdl/render/RenderTarget.h"
#include "platform/engine/Object.h"

namespace engine {
class Camera;
}

namespace engine::sdl {

class HeldPicture {
public:
    // Whether this frame must draw the camera's picture anew: none is kept at this size, it was drawn by
    // another camera or with another veil, or it has been shown for the camera's frames per picture (unless
    // it is held still, as under a window that covers it).
    bool Due(const Camera& camera, glm::ivec2 size, const std::optional<glm::vec4>& veil, uint64_t frame,
             bool still) const;
    // The picture, made at this size when needed; null (and error filled) when the driver refuses. smooth asks
    // for a multisampled canvas beside it.
    RenderTarget* Canvas(glm::ivec2 size, bool smooth, std::string& error);
    // Where the world is drawn for the picture: the multisampled canvas when there is one (a third of the
    // screen's resolution would show every slanted edge in steps three pixels wide once stretched), else the
    // picture itself. Call after Canvas, and Resolve once the world is drawn.
    Viewport DrawTarget() const;
    // Brings what was drawn into the picture.
    void Resolve() const;
    // The picture was drawn this frame for this camera, with this veil laid over it.
    void Drawn(const Camera& camera, const std::optional<glm::vec4>& veil, uint64_t frame);
    // The kept picture, or null before the first is drawn.
    const RenderTarget* Picture() const { return drawnBy_ ? picture_.get() : nullptr; }
    // Forgets the picture, so the next frame draws it anew (after a scene change or a lost canvas).
    void Forget() { drawnBy_.reset(); }

private:
    std::unique_ptr<RenderTarget> picture_;
    std::unique_ptr<MultisampledCanvas> smooth_;
    // Set when the driver would not give a multisampled canvas at this size; asked again at another size.
    bool smoothRefused_ = false;
    Ref<const Camera> drawnBy_;
    std::optional<glm::vec4> veil_;
    uint64_t drawnFrame_ = 0;
};

}  // namespace engine::sdl
