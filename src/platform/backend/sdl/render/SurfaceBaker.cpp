// Each surface is a height field and an albedo painted from tiling noise; the height is then lit from the
// upper left and folded into the albedo, so bricks, planks and ridges read as relief from any side.
#include "platform/backend/sdl/render/SurfaceBaker.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::sdl {

namespace {

// How strongly the baked relief shades the albedo, per unit of height change across one texel pair.
constexpr float kReliefStrength = 2.4f;
// The ground is seen at a glancing angle over wide areas, where strong relief turns into streaks.
constexpr float kGroundRelief = 0.7f;
constexpr float kPi = 3.14159265f;

struct Texel {
    glm::vec3 albedo{1.0f};
    float height = 0.5f;
    float alpha = 1.0f;
};

uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Random01(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xffffu) / 65535.0f; }

int Wrap(int value, int period) { return ((value % period) + period) % period; }

// Smooth noise on a lattice of `period` cells across the tile, so it repeats exactly at the tile's edges.
float TiledNoise(float u, float v, int period, uint32_t seed) {
    const float x = u * static_cast<float>(period);
    const float y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const auto at = [&](int dx, int dy) { return Random01(Wrap(x0 + dx, period), Wrap(y0 + dy, period), seed); };
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

// Several octaves of tiled noise, each twice as fine and half as strong, in 0..1.
float Fbm(float u, float v, int period, int octaves, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * TiledNoise(u, v, period << octave, seed + static_cast<uint32_t>(octave) * 101u);
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

using Painter = std::function<Texel(float u, float v)>;

SurfaceImage Paint(int size, const Painter& painter, float relief = kReliefStrength) {
    std::vector<Texel> texels(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            texels[static_cast<size_t>(y * size + x)] =
                painter((static_cast<float>(x) + 0.5f) / static_cast<float>(size), (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
        }
    }
    const auto heightAt = [&](int x, int y) { return texels[static_cast<size_t>(Wrap(y, size) * size + Wrap(x, size))].height; };
    SurfaceImage image{size, std::vector<uint8_t>(static_cast<size_t>(size * size * 4))};
    const float texelsPerUnit = static_cast<float>(size) / static_cast<float>(SurfaceBaker::kDefaultSize);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Texel& texel = texels[static_cast<size_t>(y * size + x)];
            // Light from the upper left: rising towards it is lit, falling away is in shade.
            const float slope = (heightAt(x - 1, y - 1) - heightAt(x + 1, y + 1)) * texelsPerUnit;
            const float light = std::clamp(1.0f + slope * relief, 0.55f, 1.35f);
            const glm::vec3 shade = glm::clamp(texel.albedo * light / SurfaceBaker::kShadeGain, 0.0f, 1.0f);
            uint8_t* out = &image.rgba[static_cast<size_t>((y * size + x) * 4)];
            out[0] = static_cast<uint8_t>(shade.r * 255.0f + 0.5f);
            out[1] = static_cast<uint8_t>(shade.g * 255.0f + 0.5f);
            out[2] = static_cast<uint8_t>(shade.b * 255.0f + 0.5f);
            out[3] = static_cast<uint8_t>(std::clamp(texel.alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return image;
}

Texel Plain(float, float) { return {}; }

Texel Checker(float u, float v) {
    const bool light = (static_cast<int>(u * 2) + static_cast<int>(v * 2)) % 2 == 0;
    return {glm::vec3(light ? 1.0f : 0.72f), 0.5f, 1.0f};
}

Texel Stripes(float, float v) {
    return {glm::vec3(std::fmod(v * 2, 1.0f) < 0.5f ? 1.0f : 0.78f), 0.5f, 1.0f};
}

Texel Grid(float u, float v) {
    const float edge = std::max(std::abs(std::fmod(u * 2, 1.0f) - 0.5f), std::abs(std::fmod(v * 2, 1.0f) - 0.5f));
    return {glm::vec3(edge > 0.47f ? 0.6f : 1.0f), edge > 0.47f ? 0.3f : 0.5f, 1.0f};
}

Texel Noise(float u, float v) {
    const float n = Fbm(u, v, 4, 4, 11);
    return {glm::vec3(0.78f + 0.4f * n), n, 1.0f};
}

// Quarter-metre courses of half-metre bricks on a two-metre tile, every other course shifted by half.
Texel Bricks(float u, float v) {
    constexpr int kCourses = 8;
    constexpr int kBricksPerCourse = 4;
    const float rowPosition = v * kCourses;
    const int course = static_cast<int>(rowPosition);
    const float across = u * kBricksPerCourse + (course % 2) * 0.5f;
    const int brick = static_cast<int>(std::floor(across));
    const float inRow = rowPosition - static_cast<float>(course);
    const float inBrick = across - static_cast<float>(brick);
    const float mortarDistance = std::min({inRow, 1 - inRow, (inBrick) * 2, (1 - inBrick) * 2});
    const float grain = Fbm(u, v, 16, 3, 21);
    if (mortarDistance < 0.09f) {
        return {glm::vec3(0.72f + 0.12f * grain), 0.15f, 1.0f};
    }
    const float tint = Random01(Wrap(brick, kBricksPerCourse), course, 23);
    const glm::vec3 brickColour = glm::mix(glm::vec3(1.0f, 0.93f, 0.88f), glm::vec3(0.86f, 0.76f, 0.7f), tint);
    const float edgeRound = std::min(1.0f, (mortarDistance - 0.09f) * 12.0f);
    return {brickColour * (0.86f + 0.22f * grain), 0.55f + 0.35f * edgeRound + 0.1f * grain, 1.0f};
}

// Poured concrete in form panels: fine grit, cloudy stains and the seams of the shuttering.
Texel Concrete(float u, float v) {
    const float cloud = Fbm(u, v, 3, 3, 31);
    const float grit = Random01(static_cast<int>(u * 256), static_cast<int>(v * 256), 33);
    const float seamDistance = std::min({u, 1 - u, std::abs(v - 0.5f) * 2, v, 1 - v});
    const bool seam = seamDistance < 0.006f;
    const bool pit = grit > 0.985f;
    const float shade = 0.78f + 0.26f * cloud + 0.06f * grit - (pit ? 0.25f : 0.0f);
    return {glm::vec3(seam ? shade * 0.7f : shade), seam || pit ? 0.2f : 0.5f + 0.1f * cloud, 1.0f};
}

// Vertical ridges every eighth of a metre with rust running down from the top.
Texel CorrugatedMetal(float u, float v) {
    constexpr int kRidges = 16;
    const float wave = std::sin(u * kRidges * 2 * kPi);
    const float rust = std::clamp(Fbm(u * 0.5f, v, 4, 4, 41) * 1.6f - 0.55f, 0.0f, 1.0f);
    const glm::vec3 steel{0.95f, 0.97f, 1.0f};
    const glm::vec3 rusty{0.9f, 0.62f, 0.42f};
    // The ridge's own sheen: the flank turned towards the light is brighter.
    const float sheen = 0.9f + 0.18f * std::cos(u * kRidges * 2 * kPi + 0.8f);
    return {glm::mix(steel, rusty, rust) * sheen, 0.5f + 0.5f * wave, 1.0f};
}

// Six horizontal planks per two metres, with grain, knots, dark gaps and a nail at each end.
Texel Wood(float u, float v) {
    constexpr int kPlanks = 6;
    const float row = v * kPlanks;
    const int plank = static_cast<int>(row);
    const float inPlank = row - static_cast<float>(plank);
    const float shift = Random01(plank, 0, 51);
    const float grain = TiledNoise(u + shift, v * 12, 3, 53 + static_cast<uint32_t>(plank));
    const float streak = 0.5f + 0.5f * std::sin((u * 24 + grain * 6 + shift * 10) * kPi);
    const float tint = Random01(plank, 1, 55);
    glm::vec3 colour = glm::vec3(1.0f, 0.9f, 0.78f) * (0.78f + 0.18f * streak + 0.1f * tint);
    float height = 0.6f + 0.05f * streak;
    if (inPlank < 0.06f || inPlank > 0.94f) {
        colour *= 0.45f;
        height = 0.1f;
    }
    const float nailU = std::min(std::abs(u - 0.06f), std::abs(u - 0.56f));
    if (nailU < 0.008f && std::abs(inPlank - 0.5f) < 0.05f) {
        colour = glm::vec3(0.45f);
        height = 0.8f;
    }
    return {colour, height, 1.0f};
}

// Trodden earth: soft patches of grass and bare soil, fine clods and small pebbles, all low in contrast
// so the tile does not show across a wide yard.
Texel Ground(float u, float v) {
    const float patch = Fbm(u, v, 2, 3, 61);
    const float clod = Fbm(u, v, 24, 2, 63);
    const float speck = Random01(static_cast<int>(u * 512), static_cast<int>(v * 512), 65);
    const glm::vec3 earth{1.0f, 0.9f, 0.78f};
    const glm::vec3 grass{0.82f, 1.0f, 0.66f};
    glm::vec3 colour = glm::mix(earth, grass, std::clamp(patch * 1.8f - 0.5f, 0.0f, 1.0f));
    colour *= 0.88f + 0.14f * clod + 0.05f * (speck - 0.5f);
    float height = clod;
    const float pebble = TiledNoise(u, v, 96, 67);
    if (pebble > 0.86f) {
        colour = glm::mix(colour, glm::vec3(0.98f, 0.96f, 0.92f), 0.35f);
        height = 0.75f;
    }
    return {colour, height, 1.0f};
}

// Bags laid in a running bond, three rows per tile, each bag a puffed rounded cushion of coarse weave.
Texel Sandbag(float u, float v) {
    constexpr int kRows = 3;
    constexpr int kBagsPerRow = 2;
    const float row = v * kRows;
    const int course = static_cast<int>(row);
    const float across = u * kBagsPerRow + (course % 2) * 0.5f;
    const float x = across - std::floor(across) - 0.5f;
    const float y = row - static_cast<float>(course) - 0.5f;
    // Rounded-rectangle cushion: 1 in the middle, 0 at the seam.
    const float cushion = std::clamp(1.0f - std::pow(std::pow(std::abs(x) * 2, 4.0f) + std::pow(std::abs(y) * 2, 4.0f), 0.25f), 0.0f, 1.0f);
    const float weave = (static_cast<int>(u * 128) + static_cast<int>(v * 128)) % 2 == 0 ? 1.0f : 0.94f;
    const float dirt = Fbm(u, v, 4, 3, 71);
    const float shade = (0.6f + 0.45f * std::sqrt(cushion)) * weave * (0.85f + 0.2f * dirt);
    return {glm::vec3(shade), std::sqrt(cushion), 1.0f};
}

// A canopy of leaves: dark gaps and light clusters.
Texel Leaves(float u, float v) {
    const float clusters = Fbm(u, v, 6, 3, 81);
    const float leaf = TiledNoise(u, v, 40, 83);
    const float shade = 0.55f + 0.5f * clusters + 0.2f * (leaf - 0.5f);
    return {glm::vec3(shade * 0.95f, shade, shade * 0.9f), clusters, 1.0f};
}

float RadialDistance(float u, float v) { return std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2; }

// A soft round puff of smoke, dust or blood: the mesh's colour shows, alpha thins out to the rim.
Texel Puff(float u, float v) {
    const float radius = RadialDistance(u, v);
    const float billow = Fbm(u, v, 4, 3, 91);
    const float alpha = std::clamp((1.0f - radius) * 1.6f, 0.0f, 1.0f) * (0.55f + 0.6f * billow);
    return {glm::vec3(0.85f + 0.3f * billow), 0.5f, std::min(alpha, 1.0f)};
}

// A muzzle flash seen from the side or the front: a hot core with five flame tongues.
Texel Flash(float u, float v) {
    const float radius = RadialDistance(u, v);
    const float angle = std::atan2(v - 0.5f, u - 0.5f);
    const float tongues = 0.55f + 0.45f * std::pow(std::abs(std::cos(angle * 2.5f)), 3.0f);
    const float body = std::clamp(1.0f - radius / tongues, 0.0f, 1.0f);
    const float core = std::clamp(1.0f - radius * 3.0f, 0.0f, 1.0f);
    const glm::vec3 colour = glm::mix(glm::vec3(1.0f, 0.62f, 0.2f), glm::vec3(1.0f, 0.98f, 0.85f), core);
    return {colour * SurfaceBaker::kShadeGain, 0.5f, std::clamp(body * 1.8f, 0.0f, 1.0f)};
}

// A bullet hole: a black centre, a dark scorched ring and a few chips around it.
Texel Hole(float u, float v) {
    const float radius = RadialDistance(u, v);
    const float chips = TiledNoise(u, v, 10, 95);
    if (radius < 0.22f) return {glm::vec3(0.05f), 0.0f, 1.0f};
    const float ring = std::clamp(1.0f - (radius - 0.22f) / (0.5f + 0.3f * chips), 0.0f, 1.0f);
    return {glm::vec3(0.3f), 0.3f, ring * 0.85f};
}

Painter PainterFor(SurfacePattern pattern) {
    switch (pattern) {
        case SurfacePattern::None: return Plain;
        case SurfacePattern::Checker: return Checker;
        case SurfacePattern::Noise: return Noise;
        case SurfacePattern::Stripes: return Stripes;
        case SurfacePattern::Grid: return Grid;
        case SurfacePattern::Bricks: return Bricks;
        case SurfacePattern::Concrete: return Concrete;
        case SurfacePattern::CorrugatedMetal: return CorrugatedMetal;
        case SurfacePattern::Wood: return Wood;
        case SurfacePattern::Ground: return Ground;
        case SurfacePattern::Sandbag: return Sandbag;
        case SurfacePattern::Leaves: return Leaves;
        case SurfacePattern::Puff: return Puff;
        case SurfacePattern::Flash: return Flash;
        case SurfacePattern::Hole: return Hole;
        case SurfacePattern::Count: break;
    }
    return Plain;
}

}  // namespace

SurfaceImage SurfaceBaker::Bake(SurfacePattern pattern, int size) {
    size = std::max(size, 4);
    // Sprites have no relief of their own; the flash and puffs are lit by nothing but themselves.
    const bool sprite = TileMetres(pattern) <= 0;
    const float relief = sprite ? 0.0f : (pattern == SurfacePattern::Ground ? kGroundRelief : kReliefStrength);
    return Paint(size, PainterFor(pattern), relief);
}

float SurfaceBaker::TileMetres(SurfacePattern pattern) {
    switch (pattern) {
        case SurfacePattern::None: return 1.0f;
        case SurfacePattern::Checker: return 2.0f;
        case SurfacePattern::Noise: return 2.0f;
        case SurfacePattern::Stripes: return 1.0f;
        case SurfacePattern::Grid: return 1.0f;
        case SurfacePattern::Bricks: return 2.0f;
        case SurfacePattern::Concrete: return 4.0f;
        case SurfacePattern::CorrugatedMetal: return 2.0f;
        case SurfacePattern::Wood: return 1.5f;
        case SurfacePattern::Ground: return 8.0f;
        case SurfacePattern::Sandbag: return 0.9f;
        case SurfacePattern::Leaves: return 2.5f;
        case SurfacePattern::Puff:
        case SurfacePattern::Flash:
        case SurfacePattern::Hole:
        case SurfacePattern::Count: break;
    }
    return 0.0f;
}

SurfaceImage SurfaceBaker::BakeClouds(int size) {
    size = std::max(size, 4);
    return Paint(
        size,
        [](float u, float v) {
            const float cover = Fbm(u, v, 3, 5, 101);
            const float alpha = std::clamp((cover - 0.45f) * 3.0f, 0.0f, 1.0f);
            return Texel{glm::vec3(0.95f + 0.3f * cover), cover, alpha};
        },
        0.0f);
}

}  // namespace engine::sdl
