// Leads from one scene to another through the scene's loading window, by the word on a button.
#pragma once

#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class SceneNavigator : public engine::Component {
public:
    // Action word to the scene it leads to.
    std::map<std::string, std::string> destinations;
    engine::Ref<engine::GameObject> LoadingWindow;

    void OnClick(const std::string& action);
};
