/*
 * YES quits the application, NO hides this object, and other actions do nothing.
 */
#include "menus/ExitScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

void ExitScreen::OnClick(const std::string& action) {
    if (action == "YES") {
        engine::Application::Quit();
    } else if (action == "NO") {
        gameObject().SetActive(false);
    }
}
