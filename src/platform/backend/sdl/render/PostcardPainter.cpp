// Paints the compound as a flat scene in layers from the sky down, each layer a silhouette filled with
// the surface picture of what it is (concrete for the wall, leaves for the trees, ground for the yard).
#include "platform/backend/sdl/render/PostcardPainter.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/render/SurfaceBaker.h"

namespace engine::sdl {

namespace {

constexpr float kHorizon = 0.6f;
const glm::vec3 kSkyTop{0.3f, 0.5f, 0.84f};
const glm::vec3 kSkyHorizon{0.8f, 0.86f, 0.92f};
const glm::vec3 kHills{0.42f, 0.52f, 0.34f};
const glm::vec3 kTrees{0.2f, 0.34f, 0.18f};
const glm::vec3 kWall{0.7f, 0.67f, 0.6f};
const glm::vec3 kRoof{0.5f, 0.52f, 0.55f};
const glm::vec3 kBrick{0.66f, 0.36f, 0.27f};
const glm::vec3 kTower{0.34f, 0.25f, 0.17f};
const glm::vec3 kEarth{0.5f, 0.45f, 0.34f};

// Reads a baked surface picture at (u, v) in tiles, wrapping, as a colour multiplier around 1.
glm::vec3 Shade(const SurfaceImage& image, float u, float v) {
    const int x = ((static_cast<int>(std::floor(u * static_cast<float>(image.size))) % image.size) + image.size) % image.size;
    const int y = ((static_cast<int>(std::floor(v * static_cast<float>(image.size))) % image.size) + image.size) % image.size;
    const uint8_t* texel = &image.rgba[static_cast<size_t>((y * image.size + x) * 4)];
    return glm::vec3(texel[0], texel[1], texel[2]) / 255.0f * SurfaceBaker::kShadeGain;
}

float Coverage(const SurfaceImage& image, float u, float v) {
    const int x = ((static_cast<int>(u * static_cast<float>(image.size)) % image.size) + image.size) % image.size;
    const int y = ((static_cast<int>(v * static_cast<float>(image.size)) % image.size) + image.size) % image.size;
    return static_cast<float>(image.rgba[static_cast<size_t>((y * image.size + x) * 4 + 3)]) / 255.0f;
}

struct Layers {
    SurfaceImage clouds = SurfaceBaker::BakeClouds(128);
    SurfaceImage concrete = SurfaceBaker::Bake(SurfacePattern::Concrete, 128);
    SurfaceImage leaves = SurfaceBaker::Bake(SurfacePattern::Leaves, 128);
    SurfaceImage ground = SurfaceBaker::Bake(SurfacePattern::Ground, 128);
    SurfaceImage bricks = SurfaceBaker::Bake(SurfacePattern::Bricks, 128);
    SurfaceImage metal = SurfaceBaker::Bake(SurfacePattern::CorrugatedMetal, 128);
};

// The colour of one point of the picture, x and y in 0..1 from the top left.
glm::vec3 Compound(const Layers& layers, float x, float y) {
    const float aspect = static_cast<float>(PostcardPainter::kWidth) / PostcardPainter::kHeight;
    const float hillTop = kHorizon - 0.1f - 0.06f * std::sin(x * 7.0f + 1.0f) - 0.035f * std::sin(x * 17.0f + 0.4f);
    const float treeTop = kHorizon - 0.17f + 0.06f * std::abs(std::sin(x * 23.0f)) + 0.02f * std::sin(x * 13.0f);
    const float wallTop = kHorizon - 0.075f;
    const float wallFoot = kHorizon + 0.03f;
    // The barracks' brick front and tin roof over the wall, left of the middle.
    const bool barracks = x > 0.3f && x < 0.52f && y > wallTop - 0.09f && y < wallFoot;
    const bool barracksRoof = x > 0.29f && x < 0.53f && y > wallTop - 0.11f && y <= wallTop - 0.09f;
    // The watchtower at the right: four legs, a deck and a roof.
    const float towerX = 0.8f;
    const bool towerLeg = y > wallTop - 0.28f && y < wallFoot &&
                          (std::abs(x - (towerX - 0.035f)) < 0.004f || std::abs(x - (towerX + 0.035f)) < 0.004f);
    const bool towerDeck = std::abs(x - towerX) < 0.045f && y > wallTop - 0.3f && y < wallTop - 0.25f;
    const bool towerRoof = std::abs(x - towerX) < 0.055f && y > wallTop - 0.39f && y < wallTop - 0.36f;
    const bool towerPost = y > wallTop - 0.36f && y < wallTop - 0.3f &&
                           (std::abs(x - (towerX - 0.04f)) < 0.003f || std::abs(x - (towerX + 0.04f)) < 0.003f);

    if (towerRoof) return kRoof * Shade(layers.metal, x * 6, y * 2);
    if (towerLeg || towerDeck || towerPost) return kTower;
    if (barracksRoof) return kRoof * Shade(layers.metal, x * 8, y * 3);
    if (barracks) return kBrick * Shade(layers.bricks, x * 4 * aspect, y * 4);
    if (y >= wallFoot) {
        // The yard runs towards the viewer: the picture grows coarser lower down.
        const float depth = 0.03f / std::max(y - kHorizon + 0.01f, 0.01f);
        return kEarth * Shade(layers.ground, (x - 0.5f) * depth * 3, depth) * (0.85f + 0.3f * (y - wallFoot));
    }
    if (y >= wallTop) return kWall * Shade(layers.concrete, x * 3 * aspect, (y - wallTop) * 3);
    if (y >= treeTop) return kTrees * Shade(layers.leaves, x * 6 * aspect, y * 6);
    if (y >= hillTop) {
        const float haze = std::clamp((y - hillTop) * 4.0f, 0.0f, 0.5f);
        return glm::mix(glm::mix(kHills, kSkyHorizon, 0.35f), kHills, haze) * Shade(layers.ground, x * 2 * aspect, y * 2);
    }
    // The sky, its sun and clouds.
    const float height = std::clamp((kHorizon - y) / kHorizon, 0.0f, 1.0f);
    glm::vec3 sky = glm::mix(kSkyHorizon, kSkyTop, std::sqrt(height));
    const float sun = std::max(0.0f, 1.0f - glm::length(glm::vec2((x - 0.68f) * aspect, y - 0.16f)) * 8.0f);
    sky += glm::vec3(1.0f, 0.95f, 0.8f) * (sun * sun);
    const float cloud = Coverage(layers.clouds, x * 1.2f, y * 0.8f) * std::clamp(height * 3.0f, 0.0f, 1.0f);
    return glm::mix(sky, glm::vec3(0.97f), cloud * 0.85f);
}

}  // namespace

Postcard PostcardPainter::PaintCompound() {
    const Layers layers;
    Postcard card{kWidth, kHeight, std::vector<uint8_t>(static_cast<size_t>(kWidth * kHeight * 4))};
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) / kWidth;
            const float y = (static_cast<float>(py) + 0.5f) / kHeight;
            // A soft dark rim frames the picture.
            const float rim = std::min({x, 1 - x, y, 1 - y});
            const glm::vec3 colour = glm::clamp(Compound(layers, x, y) * (0.75f + 0.25f * std::min(rim * 12.0f, 1.0f)), 0.0f, 1.0f);
            uint8_t* out = &card.rgba[static_cast<size_t>((py * kWidth + px) * 4)];
            out[0] = static_cast<uint8_t>(colour.r * 255.0f + 0.5f);
            out[1] = static_cast<uint8_t>(colour.g * 255.0f + 0.5f);
            out[2] = static_cast<uint8_t>(colour.b * 255.0f + 0.5f);
            out[3] = 255;
        }
    }
    return card;
}

}  // namespace engine::sdl
