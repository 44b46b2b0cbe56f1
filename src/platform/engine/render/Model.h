// A mesh of any shape with a material on every part, built once on the CPU and shared by every renderer
// that shows it; the back end puts it on the GPU the first time it is drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/Material.h"

namespace engine {

struct ModelVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Color color = Color::White();
    SurfacePattern pattern = SurfacePattern::None;
    float emission = 0;
    bool tinted = false;
};

class Model {
    struct Token {};

public:
    // A lighter build of the same model (fewer segments, fewer small parts), drawn while the model's
    // bounding sphere is under `belowPixels` in radius on the picture.
    struct Level {
        float belowPixels = 0;
        std::shared_ptr<const Model> model;
    };

    // Takes the geometry as built; the indices are triangles, counter-clockwise seen from outside.
    static std::shared_ptr<const Model> Make(std::string name, std::vector<ModelVertex> vertices, std::vector<uint32_t> indices);
    // The detailed model with its lighter levels, given in any order; levels without a model are left out.
    static std::shared_ptr<const Model> WithLevels(const Model& detailed, std::vector<Level> lighter);
    Model(Token, std::string name, std::vector<ModelVertex> vertices, std::vector<uint32_t> indices,
          std::vector<Level> lighter = {});

    const std::string& Name() const { return name_; }
    // Unique for the run: the back end keys its GPU copy by it.
    uint64_t Id() const { return id_; }
    const std::vector<ModelVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    size_t TriangleCount() const { return indices_.size() / 3; }
    // Radius of the sphere around the model's origin that holds every vertex (for culling).
    float Radius() const { return radius_; }
    Vec3 BoundsMin() const { return boundsMin_; }
    Vec3 BoundsMax() const { return boundsMax_; }
    // The lighter levels, the most detailed first.
    const std::vector<Level>& LighterLevels() const { return lighter_; }
    // What to draw when the bounding sphere is `pictureRadius` pixels in radius: the lightest level whose
    // size it is under, or this model itself.
    const Model& AtPictureRadius(float pictureRadius) const;

private:
    std::string name_;
    uint64_t id_;
    std::vector<ModelVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Level> lighter_;
    float radius_ = 0;
    Vec3 boundsMin_{0};
    Vec3 boundsMax_{0};
};

}  // namespace engine
