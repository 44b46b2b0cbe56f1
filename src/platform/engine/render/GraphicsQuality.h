// How much of the world's look the device can afford: the game picks it, the renderer and the effects
// follow it. Low draws no shadows and fewer effects.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Engine.h"

namespace engine {

enum class GraphicsQuality { Low, Medium, High };

// A run-long engine service, so every scene and the renderer see the same choice.
class GraphicsSettings : public EngineService {
public:
    static constexpr GraphicsQuality kDefault = GraphicsQuality::Medium;

    // The quality in force for the running engine (the default until the game sets it, and without an engine).
    static GraphicsQuality Quality();
    static void Quality(GraphicsQuality value);

    // The game's own words for each quality, as stored and shown: "LOW", "MEDIUM", "HIGH".
    static std::string Name(GraphicsQuality quality);
    // Reads a stored or typed name; anything else is no quality at all.
    static std::optional<GraphicsQuality> Parse(const std::string& name);
    // The quality a device should start at, from its measured frame time in milliseconds.
    static GraphicsQuality ForFrameTime(float milliseconds);

private:
    GraphicsQuality quality_ = kDefault;
};

}  // namespace engine
