// Where the sun's shadows can fall on level ground. Each caster's shadow lies within the rectangle of the
// ground (its lowest and highest x and z) that the corners of its box cover once carried along the sunlight
// down to the ground; a floor tile that no such rectangle touches is in full sun, and its pixels need not
// read the shadow map at all. Kept for the still casters (worked out again only when their layer is drawn
// again) and the moving ones (every frame).
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <span>
#include <vector>

#include "platform/backend/sdl/render/RenderTypes.h"

namespace engine::sdl {

class ShadowFootprints {
public:
    // Which of the two layers' casters can shade a floor.
    struct Cover {
        bool still = false;
        bool moving = false;
    };

    // The still casters drawn into the still layer from this sun view, with a margin in metres for the
    // filtered read around each shadow's edge.
    void SetStill(std::span<const DrawInstance> casters, const glm::mat4& sunViewProjection, float marginMetres);
    // This frame's moving casters, drawn from the same sun view as the still ones.
    void SetMoving(std::span<const DrawInstance> casters, float marginMetres);
    // Whose shadows can fall on a flat floor (a ground box's top, a plain), or none when the floor does not
    // lie level or the sun stands too low for shadows to end anywhere near their casters.
    std::optional<Cover> OnFloor(const DrawInstance& floor) const;

    // The height of a level floor's top: a box's upper face, a plain itself.
    static float FloorTop(const DrawInstance& floor);

private:
    // The casters' rectangles into `into`; `unbounded` tells whether one has none.
    void Collect(std::span<const DrawInstance> casters, float marginMetres, std::vector<glm::vec4>& into, bool& unbounded) const;
    // A caster's rectangle on the ground at height 0: lowest x and z, highest x and z.
    std::optional<glm::vec4> Footprint(const DrawInstance& caster, float marginMetres) const;
    static bool Touches(const std::vector<glm::vec4>& footprints, glm::vec4 rectangle);

    // The direction the sunlight travels; none while the sun is at or below the horizon.
    std::optional<glm::vec3> along;
    std::vector<glm::vec4> still;
    std::vector<glm::vec4> moving;
    // A caster whose shadow has no bounds on the ground (the sun along it) shades every floor.
    bool stillUnbounded = false;
    bool movingUnbounded = false;
};

}  // namespace engine::sdl
