// The live picture behind the main menu's buttons: the dressed compound at dusk, seen from a camera that
// circles it slowly.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes {

// Builds the compound, its country and the dusk sky, and the flying main camera; returns the camera.
engine::GameObject& BuildMenuBackdrop(engine::Scene& scene);

}  // namespace scenes
