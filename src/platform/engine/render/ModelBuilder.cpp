#include "platform/engine/render/ModelBuilder.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;

float SignedArea(std::span<const Vec2> outline) {
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= -kEpsilon && Cross(b, c, p) >= -kEpsilon && Cross(c, a, p) >= -kEpsilon;
}

}  // namespace

std::vector<uint32_t> TriangulateOutline(std::span<const Vec2> outline) {
    std::vector<uint32_t> triangles;
    if (outline.size() < 3) return triangles;
    std::vector<uint32_t> remaining(outline.size());
    for (uint32_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
    // Work counter-clockwise, so an ear is a left turn with no other corner inside it.
    if (SignedArea(outline) < 0) std::reverse(remaining.begin(), remaining.end());
    size_t guard = remaining.size() * remaining.size();
    size_t at = 0;
    while (remaining.size() > 3 && guard-- > 0) {
        const size_t n = remaining.size();
        const uint32_t ia = remaining[(at + n - 1) % n];
        const uint32_t ib = remaining[at % n];
        const uint32_t ic = remaining[(at + 1) % n];
        const Vec2 a = outline[ia];
        const Vec2 b = outline[ib];
        const Vec2 c = outline[ic];
        bool ear = Cross(a, b, c) > kEpsilon;
        for (size_t k = 0; ear && k < n; ++k) {
            const uint32_t other = remaining[k];
            if (other != ia && other != ib && other != ic && InsideTriangle(outline[other], a, b, c)) ear = false;
        }
        if (ear) {
            triangles.insert(triangles.end(), {ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(at % n));
        } else {
            ++at;
        }
    }
    if (remaining.size() == 3) triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    return triangles;
}

ModelBuilder& ModelBuilder::Push(const Place& frame) {
    frames_.push_back(Frame(frame));
    return *this;
}

ModelBuilder& ModelBuilder::Pop() {
    if (!frames_.empty()) frames_.pop_back();
    return *this;
}

Mat4 ModelBuilder::Frame(const Place& place) const {
    const Mat4 parent = frames_.empty() ? Mat4(1) : frames_.back();
    return parent * glm::translate(Mat4(1), place.at) * glm::mat4_cast(EulerDegrees(place.turn.x, place.turn.y, place.turn.z));
}

uint32_t ModelBuilder::AddVertex(const Mat4& frame, Vec3 position, Vec3 normal, const Material& material) {
    ModelVertex vertex;
    vertex.position = Vec3(frame * Vec4(position, 1));
    const Vec3 turned = Vec3(frame * Vec4(normal, 0));
    vertex.normal = glm::length(turned) > kEpsilon ? glm::normalize(turned) : Vec3(0, 1, 0);
    vertex.color = material.color;
    vertex.pattern = material.pattern;
    vertex.emission = material.emission;
    vertex.tinted = material.tinted;
    vertices_.push_back(vertex);
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void ModelBuilder::AddFlatPolygon(const Mat4& frame, std::span<const Vec3> corners, Vec3 outward, const Material& material) {
    if (corners.size() < 3) return;
    // Lay the polygon flat in its own plane to triangulate it.
    const Vec3 normal = glm::normalize(outward);
    const Vec3 helper = std::abs(normal.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(helper, normal));
    const Vec3 v = glm::cross(normal, u);
    std::vector<Vec2> flat;
    flat.reserve(corners.size());
    for (const Vec3& corner : corners) flat.push_back({glm::dot(corner, u), glm::dot(corner, v)});
    const auto first = static_cast<uint32_t>(vertices_.size());
    for (const Vec3& corner : corners) AddVertex(frame, corner, normal, material);
    const std::vector<uint32_t> triangles = TriangulateOutline(flat);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // Ear clipping gives counter-clockwise triangles in (u, v), and u x v is the outward normal.
        indices_.insert(indices_.end(), {first + triangles[i], first + triangles[i + 1], first + triangles[i + 2]});
    }
}

ModelBuilder& ModelBuilder::Box(const Place& place, Vec3 size, const Material& material, float bevel) {
    const Mat4 frame = Frame(place);
    const Vec3 h = glm::max(size * 0.5f, Vec3(kEpsilon));
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
    // Each face inset by the bevel, then a strip along every edge and a triangle at every corner.
    for (int axis = 0; axis < 3; ++axis) {
        const int a1 = (axis + 1) % 3;
        const int a2 = (axis + 2) % 3;
        for (const float side : {-1.0f, 1.0f}) {
            Vec3 outward(0);
            outward[axis] = side;
            Vec3 corners[4];
            const float s1[4] = {-1, 1, 1, -1};
            const float s2[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                corners[k][axis] = side * h[axis];
                corners[k][a1] = s1[k] * (h[a1] - b);
                corners[k][a2] = s2[k] * (h[a2] - b);
            }
            AddFlatPolygon(frame, corners, outward, material);
        }
    }
    if (b <= 0) return *this;
    for (int axis = 0; axis < 3; ++axis) {
        // Edges running along `axis`, between the faces of the other two axes.
        const int a1 = (axis + 1) % 3;
        const int a2 = (axis + 2) % 3;
        for (const float s1 : {-1.0f, 1.0f}) {
            for (const float s2 : {-1.0f, 1.0f}) {
                Vec3 corners[4];
                const float along[4] = {-1, 1, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    corners[k][axis] = along[k] * (h[axis] - b);
                    const bool onFirst = k < 2;
                    corners[k][a1] = s1 * (onFirst ? h[a1] : h[a1] - b);
                    corners[k][a2] = s2 * (onFirst ? h[a2] - b : h[a2]);
                }
                Vec3 outward(0);
                outward[a1] = s1;
                outward[a2] = s2;
                AddFlatPolygon(frame, corners, outward, material);
            }
        }
    }
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            for (const float sz : {-1.0f, 1.0f}) {
                const Vec3 s{sx, sy, sz};
                const Vec3 corners[3] = {s * Vec3(h.x, h.y - b, h.z - b), s * Vec3(h.x - b, h.y, h.z - b),
                                         s * Vec3(h.x - b, h.y - b, h.z)};
                AddFlatPolygon(frame, corners, s, material);
            }
        }
    }
    return *this;
}

ModelBuilder& ModelBuilder::Cylinder(const Place& place, float radius, float length, const Material& material, int segments) {
    const Vec2 profile[] = {{radius, -length * 0.5f}, {radius, length * 0.5f}};
    return Lathe(place, profile, material, segments);
}

ModelBuilder& ModelBuilder::Lathe(const Place& place, std::span<const Vec2> profile, const Material& material, int segments) {
    if (profile.size() < 2 || segments < 3) return *this;
    const Mat4 frame = Frame(place);
    // Each band between two profile points gets its own ring of vertices, so a sharp step in the profile
    // keeps a sharp edge; the normals round off around the axis only.
    for (size_t band = 0; band + 1 < profile.size(); ++band) {
        const Vec2 low = profile[band];
        const Vec2 high = profile[band + 1];
        const Vec2 slope = high - low;
        if (glm::length(slope) < kEpsilon) continue;
        // Outward in the profile's plane: perpendicular to the slope, pointing away from the axis.
        const Vec2 out = glm::normalize(Vec2(slope.y, -slope.x));
        const auto first = static_cast<uint32_t>(vertices_.size());
        for (int i = 0; i <= segments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            const Vec3 normal{c * out.x, out.y, s * out.x};
            AddVertex(frame, {c * low.x, low.y, s * low.x}, normal, material);
            AddVertex(frame, {c * high.x, high.y, s * high.x}, normal, material);
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            const uint32_t a = first + i * 2;
            // Angle runs from +X towards +Z, which seen from outside is clockwise about +Y: lower, next lower,
            // next upper faces outward. A band that ends on the axis (a dome's top) is a fan of triangles.
            if (high.x > kEpsilon) indices_.insert(indices_.end(), {a, a + 1, a + 3});
            if (low.x > kEpsilon) indices_.insert(indices_.end(), {a, a + 3, a + 2});
        }
    }
    const auto cap = [&](Vec2 end, float facing) {
        if (end.x <= kEpsilon) return;
        std::vector<Vec3> ring;
        for (int i = 0; i < segments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            ring.push_back({std::cos(angle) * end.x, end.y, std::sin(angle) * end.x});
        }
        AddFlatPolygon(frame, ring, {0, facing, 0}, material);
    };
    cap(profile.front(), -1);
    cap(profile.back(), 1);
    return *this;
}

ModelBuilder& ModelBuilder::Extrude(const Place& place, std::span<const Vec2> outline, float width, const Material& material) {
    if (outline.size() < 3) return *this;
    const Mat4 frame = Frame(place);
    const float half = width * 0.5f;
    std::vector<Vec3> side;
    side.reserve(outline.size());
    for (const Vec2& p : outline) side.push_back({half, p.y, p.x});
    AddFlatPolygon(frame, side, {1, 0, 0}, material);
    for (Vec3& p : side) p.x = -half;
    AddFlatPolygon(frame, side, {-1, 0, 0}, material);
    // The rim: one flat quad per outline edge, facing away from the inside of the outline.
    const float winding = SignedArea(outline) >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        const Vec2 edge = b - a;
        if (glm::length(edge) < kEpsilon) continue;
        // A counter-clockwise outline (in z, y) has its inside to the left of each edge.
        const Vec2 out = glm::normalize(Vec2(edge.y, -edge.x)) * winding;
        const Vec3 corners[4] = {{-half, a.y, a.x}, {half, a.y, a.x}, {half, b.y, b.x}, {-half, b.y, b.x}};
        AddFlatPolygon(frame, corners, {0, out.y, out.x}, material);
    }
    return *this;
}

ModelBuilder& ModelBuilder::Ellipsoid(const Place& place, Vec3 radii, const Material& material, int segments, int rings) {
    if (segments < 3 || rings < 2) return *this;
    const Mat4 frame = Frame(place);
    const auto first = static_cast<uint32_t>(vertices_.size());
    for (int r = 0; r <= rings; ++r) {
        const float latitude = (static_cast<float>(r) / static_cast<float>(rings) - 0.5f) * glm::pi<float>();
        for (int i = 0; i <= segments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            // Rounding leaves the poles' radius a hair below zero, which would mirror their triangles.
            const float ring = std::max(0.0f, std::cos(latitude));
            const Vec3 unit{ring * std::cos(angle), std::sin(latitude), ring * std::sin(angle)};
            // The normal of a stretched sphere leans by the inverse of the stretch.
            AddVertex(frame, unit * radii, unit / radii, material);
        }
    }
    const auto columns = static_cast<uint32_t>(segments + 1);
    const auto last = static_cast<uint32_t>(rings - 1);
    for (uint32_t r = 0; r <= last; ++r) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            const uint32_t a = first + r * columns + i;
            const uint32_t up = a + columns;
            // The rows at the poles meet in a point: one triangle per segment there, as the other of the
            // pair would have no area yet still be shaded and set up by the driver.
            if (r != last) indices_.insert(indices_.end(), {a, up, up + 1});
            if (r != 0) indices_.insert(indices_.end(), {a, up + 1, a + 1});
        }
    }
    return *this;
}

Place ModelBuilder::Along(Vec3 from, Vec3 to) {
    const Vec3 span = to - from;
    const float length = glm::length(span);
    const Vec3 direction = length > kEpsilon ? span / length : Vec3(0, 1, 0);
    // Pitch tips the upright axis from +y towards +z, then yaw swings it round about +y.
    const float pitch = glm::degrees(std::acos(std::clamp(direction.y, -1.0f, 1.0f)));
    const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
    return {(from + to) * 0.5f, {pitch, yaw, 0}};
}

ModelBuilder& ModelBuilder::Bar(Vec3 from, Vec3 to, float radius, const Material& material, int segments) {
    return Cylinder(Along(from, to), radius, glm::length(to - from), material, segments);
}

ModelBuilder& ModelBuilder::Beam(Vec3 from, Vec3 to, Vec2 section, const Material& material, float bevel) {
    return Box(Along(from, to), {section.x, glm::length(to - from), section.y}, material, bevel);
}

std::shared_ptr<const Model> ModelBuilder::Build(std::string name) const {
    return Model::Make(std::move(name), vertices_, indices_);
}

}  // namespace engine
