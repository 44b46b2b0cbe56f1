// Ready-made object trees: the player rig and an enemy soldier, built from the kit's components.
#pragma once

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace fpskit {

// The player's root "Player": PlayerCharacter, CharacterController, WeaponCarrier, an AudioSource, the
// eyes "Eyes" (Camera tagged "MainCamera", AudioListener) and the weapon's view model "ViewModel"
// with its muzzle flash "MuzzleFlash". Inactive until the game activates it when that is asked.
engine::GameObject& BuildPlayer(engine::Scene& scene, engine::Vec3 position, bool active = true);

// A soldier "Enemy" tagged "Flesh": EnemyAI, CharacterController, AudioSource, and the body parts
// "NeckHead" (×3 damage), "Torso" (×1), "LegLeft"/"LegRight" and "ArmLeft"/"ArmRight" (×0.6), each
// with a collider and a look; its rifle "Rifle" with a muzzle flash. Use it in enemy templates.
engine::GameObject& BuildSoldier(engine::Scene& scene, engine::Vec3 position, engine::Color uniform = {0.35f, 0.42f, 0.25f, 1});

// A static box with a look and a collider: walls, crates and floors of arenas and tests.
engine::GameObject& BuildBlock(engine::Scene& scene, const char* name, engine::Vec3 centre, engine::Vec3 size,
                               engine::Color color = {0.55f, 0.55f, 0.5f, 1});

}  // namespace fpskit
