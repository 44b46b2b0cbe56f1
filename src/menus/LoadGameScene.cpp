/*
 * Asks the scene manager for "Game" by its fixed name.
 */
#include "menus/LoadGameScene.h"

#include "platform/engine/Engine.h"

void LoadGameScene::LoadScene() { engine::Engine::Get().Scenes().LoadScene("Game"); }
