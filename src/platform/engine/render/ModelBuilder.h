// Builds a model from shaped parts (bevelled boxes, round bars, lathes, extruded outlines, ellipsoids), each
// with its own material, so a weapon or a figure is a short list of named parts instead of a mesh file.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/render/Model.h"

namespace engine {

// Where a part sits: a point and a turn in degrees (pitch about X, yaw about Y, roll about Z).
struct Place {
    Vec3 at{0};
    Vec3 turn{0};
    Place() = default;
    Place(Vec3 position, Vec3 turnDegrees = Vec3(0)) : at(position), turn(turnDegrees) {}
};

// Turns that lay the upright round parts (bars, lathes) along another axis.
inline constexpr Vec3 kAlongZ{90, 0, 0};
inline constexpr Vec3 kAlongX{0, 0, -90};

class ModelBuilder {
public:
    static constexpr int kRoundSegments = 12;

    // Every following part is placed inside this frame, relative to the frame before it, until Pop.
    ModelBuilder& Push(const Place& frame);
    ModelBuilder& Pop();

    // A box centred on the place; bevel cuts every edge by that much (0 gives sharp edges).
    ModelBuilder& Box(const Place& place, Vec3 size, const Material& material, float bevel = 0);
    // An upright round bar centred on the place (lay it down with kAlongZ or kAlongX).
    ModelBuilder& Cylinder(const Place& place, float radius, float length, const Material& material,
                           int segments = kRoundSegments);
    // A turned shape around the place's upright axis: profile points are (radius, height), bottom to top;
    // the ends are closed where their radius is above zero.
    ModelBuilder& Lathe(const Place& place, std::span<const Vec2> profile, const Material& material,
                        int segments = kRoundSegments);
    // A side outline (z forward, y up) extruded across x by width, centred on the place.
    ModelBuilder& Extrude(const Place& place, std::span<const Vec2> outline, float width, const Material& material);
    ModelBuilder& Ellipsoid(const Place& place, Vec3 radii, const Material& material, int segments = kRoundSegments,
                            int rings = kRoundSegments / 2);
    // A round bar and a square beam from one point to another (limbs, struts, strings).
    ModelBuilder& Bar(Vec3 from, Vec3 to, float radius, const Material& material, int segments = kRoundSegments / 2);
    ModelBuilder& Beam(Vec3 from, Vec3 to, Vec2 section, const Material& material, float bevel = 0);

    bool Empty() const { return indices_.empty(); }
    std::shared_ptr<const Model> Build(std::string name) const;

private:
    Mat4 Frame(const Place& place) const;
    // The place at the middle of a span whose upright axis runs along it.
    static Place Along(Vec3 from, Vec3 to);
    uint32_t AddVertex(const Mat4& frame, Vec3 position, Vec3 normal, const Material& material);
    // A flat convex or concave polygon in order around its face, wound to face `outward`.
    void AddFlatPolygon(const Mat4& frame, std::span<const Vec3> corners, Vec3 outward, const Material& material);

    std::vector<Mat4> frames_;
    std::vector<ModelVertex> vertices_;
    std::vector<uint32_t> indices_;
};

// Triangulates a simple polygon (either winding, no holes) by ear clipping; returns index triples into it.
std::vector<uint32_t> TriangulateOutline(std::span<const Vec2> outline);

}  // namespace engine
