// Animation state parameters of a widget or model; the renderer reads them to pick a look.
#pragma once

#include <map>
#include <string>

#include "platform/engine/Component.h"

namespace engine {

class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const {
        const auto found = bools_.find(name);
        return found != bools_.end() && found->second;
    }

private:
    std::map<std::string, bool> bools_;
};

}  // namespace engine
