#include "platform/backend/sdl/render/MeshSimplifier.h"

#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace engine::sdl {

namespace {

// Normals are sorted into this many steps per axis: vertices whose facing differs by more than about 30°
// are not merged.
constexpr float kNormalSteps = 2.0f;
// Colours are told apart to this many steps per channel.
constexpr float kColourSteps = 64.0f;

struct CellKey {
    std::array<int32_t, 3> cell;
    bool operator==(const CellKey&) const = default;
};

struct VertexKey {
    std::array<int32_t, 3> cell;
    // The fourth step is always zero: it fills what would be a padding byte, since the key is hashed bytewise.
    std::array<int8_t, 4> facing;
    std::array<int16_t, 4> colour;
    std::array<float, 4> material;
    bool operator==(const VertexKey&) const = default;
};

template <typename Key>
struct KeyHash {
    size_t operator()(const Key& key) const {
        // FNV-1a over the key's bytes; the keys are plain numbers without padding.
        uint64_t hash = 14695981039346656037ull;
        const auto* byte = reinterpret_cast<const unsigned char*>(&key);
        for (size_t i = 0; i < sizeof(Key); ++i) hash = (hash ^ byte[i]) * 1099511628211ull;
        return static_cast<size_t>(hash);
    }
};

std::array<int32_t, 3> CellOf(const glm::vec3& position, float cell) {
    const glm::vec3 scaled = glm::floor(position / cell);
    return {static_cast<int32_t>(scaled.x), static_cast<int32_t>(scaled.y), static_cast<int32_t>(scaled.z)};
}

VertexKey KeyOf(const MeshVertex& vertex, const std::array<int32_t, 3>& cell) {
    VertexKey key{};
    key.cell = cell;
    for (int axis = 0; axis < 3; ++axis) key.facing[axis] = static_cast<int8_t>(std::lround(vertex.normal[axis] * kNormalSteps));
    for (int channel = 0; channel < 4; ++channel) {
        key.colour[channel] = static_cast<int16_t>(std::lround(vertex.color[channel] * kColourSteps));
        key.material[channel] = vertex.material[channel];
    }
    return key;
}

}  // namespace

MeshData MeshSimplifier::Simplified(const MeshData& mesh, float cell) {
    if (cell <= 0.0f) return mesh;
    static_assert(sizeof(VertexKey) == 12 + 4 + 8 + 16, "the key's bytes are hashed, so it must have no padding holes");
    // The middle of each cell's vertices.
    struct Middle {
        glm::vec3 sum{0.0f};
        int count = 0;
    };
    std::unordered_map<CellKey, Middle, KeyHash<CellKey>> middles;
    std::vector<std::array<int32_t, 3>> cells;
    cells.reserve(mesh.vertices.size());
    for (const MeshVertex& vertex : mesh.vertices) {
        cells.push_back(CellOf(vertex.position, cell));
        Middle& middle = middles[CellKey{cells.back()}];
        middle.sum += vertex.position;
        ++middle.count;
    }
    MeshData simplified;
    std::unordered_map<VertexKey, uint32_t, KeyHash<VertexKey>> merged;
    std::vector<uint32_t> remap(mesh.vertices.size());
    std::vector<glm::vec3> normalSums;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& vertex = mesh.vertices[i];
        const auto [found, added] = merged.try_emplace(KeyOf(vertex, cells[i]), static_cast<uint32_t>(simplified.vertices.size()));
        if (added) {
            const Middle& middle = middles[CellKey{cells[i]}];
            MeshVertex kept = vertex;
            kept.position = middle.sum / static_cast<float>(middle.count);
            simplified.vertices.push_back(kept);
            normalSums.push_back(glm::vec3(0.0f));
        }
        normalSums[found->second] += vertex.normal;
        remap[i] = found->second;
    }
    for (size_t i = 0; i < simplified.vertices.size(); ++i) {
        const float length = glm::length(normalSums[i]);
        if (length > 1e-6f) simplified.vertices[i].normal = normalSums[i] / length;
    }
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i];
        const uint32_t b = mesh.indices[i + 1];
        const uint32_t c = mesh.indices[i + 2];
        // A triangle with two corners in one cell has shrunk to a line or a point.
        if (cells[a] == cells[b] || cells[b] == cells[c] || cells[a] == cells[c]) continue;
        simplified.indices.insert(simplified.indices.end(), {remap[a], remap[b], remap[c]});
    }
    return simplified;
}

}  // namespace engine::sdl
