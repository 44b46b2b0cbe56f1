// Where the game's controls sit on a 1280x800 window: the scenes are built in a headless engine of
// that size and the controls' screen rectangles read from them, so a test that clicks through the
// real window follows the layout as it is instead of numbers copied from it.
#pragma once

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

class ControlMap {
public:
    // The ad card's close and skip controls, read along with the scenes' controls.
    static constexpr const char* kAdClose = "ad card close";
    static constexpr const char* kAdSkip = "ad card skip";

    struct Place {
        std::string scene;
        std::string path;
    };

    // Builds each scene once and reads the centres of the given objects, active or not. A missing
    // object fails the test that asked for it.
    static ControlMap Read(const std::vector<Place>& places);

    glm::ivec2 Centre(const std::string& path) const;

private:
    std::map<std::string, glm::ivec2> centres_;
};
