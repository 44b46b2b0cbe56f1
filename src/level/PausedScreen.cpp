/*
 * Ties game time to whether the window is enabled and passes its button names on to GameController
 * as actions.
 */
#include "level/PausedScreen.h"

#include "level/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void PausedScreen::OnEnable() { engine::Time::timeScale(0); }

void PausedScreen::OnDisable() { engine::Time::timeScale(1); }

void PausedScreen::OnClick(const std::string& action) {
    if (GameController* controller = GameController::Instance.get()) {
        if (action == "RESUME") controller->doAction(ActionType::RESUME);
        else if (action == "RESTART") controller->doAction(ActionType::RESTART);
        else if (action == "HOME") controller->doAction(ActionType::HOME);
        else if (action == "STORE") controller->doAction(ActionType::STORE);
    }
    // Closing leads to OnDisable, which sets time running again, whichever button was pressed and
    // even when there is no controller.
    gameObject().SetActive(false);
}
