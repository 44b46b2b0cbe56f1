// Pieces that the menu and the store scenes share: the main camera, the music loop and the ad controller.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes {

inline constexpr const char* kMenuMusicClip = "music_menu";

// The camera the scene is seen and heard through, tagged "MainCamera".
engine::GameObject& MakeMainCamera(engine::Scene& scene);
// The main camera of a screen whose world is only a backdrop behind its panels (the menu's flight, the
// store's sky): drawn small, without shadows, and anew only every few frames.
engine::GameObject& MakeBackdropCamera(engine::Scene& scene);
// "bgMusic": loops the menu music while active; the scene's screen decides whether it is.
engine::GameObject& MakeMusic(engine::Scene& scene);
engine::GameObject& MakeAdController(engine::Scene& scene);
// Where a scene has room for the save warning: above the bottom banner, or below the level's counters.
enum class SaveWarningPlace { AboveBanner, BelowCounters };
// "SaveWarningCanvas": above everything else, a strip that says so when progress cannot be saved.
engine::GameObject& MakeSaveWarning(engine::Scene& scene, SaveWarningPlace place);

}  // namespace scenes
