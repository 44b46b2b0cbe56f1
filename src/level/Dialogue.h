// A briefing's text: who speaks and what is said, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

class Dialogue : public engine::Component {
public:
    std::string name;
    std::vector<std::string> sentences;
};
