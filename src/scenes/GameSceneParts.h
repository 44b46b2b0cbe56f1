// The pieces the "Game" scene is built from: the compound, the player and enemies, the HUD and the windows.
#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

class GameController;

namespace gamescene {

// Whether the frame-time readout is part of the level (the --show-fps switch).
void ShowFps(bool shown);
bool FpsShown();

// Ground, walls, buildings with doors, crates, cover, ramps and the climbable ledge.
void BuildCompound(engine::Scene& scene);
// The ten start points under "playerPoints", all inside the compound.
std::vector<engine::Ref<engine::GameObject>> BuildStartPoints(engine::Scene& scene);
// The score popup every enemy shows at its death.
engine::Template ScorePopupTemplate();
// The holder "enemy" (inactive until the briefing ends) with the generators, their enemies and the spawners.
engine::GameObject& BuildEnemies(engine::Scene& scene, engine::GameObject& player);
// The HUD window "PlayWindow", with the mini-map, crosshair and hit marker; returns the window.
engine::GameObject& BuildHud(engine::Scene& scene, engine::GameObject& canvas, GameController& controller,
                             engine::GameObject& player);
// The pause, completion, failure and loading windows, wired into the controller.
void BuildResultWindows(engine::GameObject& canvas, GameController& controller);
// The mission briefing over the HUD.
void BuildBriefing(engine::GameObject& canvas, engine::GameObject& enemies);

}  // namespace gamescene
