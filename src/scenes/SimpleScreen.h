// A plain screen with a title and buttons that lead to other scenes through the loading window.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

void BuildSimpleScreen(engine::Scene& scene, const std::string& title,
                       const std::vector<std::pair<std::string, std::string>>& exits);
