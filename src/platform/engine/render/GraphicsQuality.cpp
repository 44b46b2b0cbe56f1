#include "platform/engine/render/GraphicsQuality.h"

namespace engine {

namespace {

// Thresholds for a frame of the world drawn as the level draws it at medium (full resolution, per-pixel
// light, the sun's shadows) under the menu: within the first, the level keeps over 50 frames a second at
// high with its soldiers in view; past the second, medium would drop under 40 and the device needs every
// saving.
constexpr float kHighFrameMilliseconds = 12.0f;
constexpr float kMediumFrameMilliseconds = 16.0f;

}  // namespace

GraphicsQuality GraphicsSettings::Quality() {
    return Engine::Exists() ? Engine::Get().Service<GraphicsSettings>().quality_ : kDefault;
}

void GraphicsSettings::Quality(GraphicsQuality value) {
    if (Engine::Exists()) Engine::Get().Service<GraphicsSettings>().quality_ = value;
}

std::string GraphicsSettings::Name(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low: return "LOW";
        case GraphicsQuality::Medium: return "MEDIUM";
        case GraphicsQuality::High: return "HIGH";
    }
    return "MEDIUM";
}

std::optional<GraphicsQuality> GraphicsSettings::Parse(const std::string& name) {
    for (const GraphicsQuality quality : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High}) {
        if (name == Name(quality)) return quality;
    }
    return std::nullopt;
}

GraphicsQuality GraphicsSettings::ForFrameTime(float milliseconds) {
    if (!(milliseconds >= 0)) return kDefault;
    if (milliseconds <= kHighFrameMilliseconds) return GraphicsQuality::High;
    if (milliseconds <= kMediumFrameMilliseconds) return GraphicsQuality::Medium;
    return GraphicsQuality::Low;
}

}  // namespace engine
