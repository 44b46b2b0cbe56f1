// The store's showroom: the weapon the tab shows (or the supply the supplies tab shows), as its model turning
// slowly on the pedestal under the showroom camera, sized to fill the stage whatever its real length.
#pragma once

#include <cstdint>

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/Model.h"
#include "store/SupplyTab.h"

namespace engine {
class GameObject;
}

class ItemTab;

class WeaponShowcase final : public engine::Component {
public:
    static constexpr float kTurnDegreesPerSecond = 32.0f;
    // The model's tilt towards the camera, so its top shows as it turns.
    static constexpr float kTiltDegrees = -12.0f;

    // The tab whose weapon is on show (or the supplies tab whose supply is), and the turning object that
    // carries its model.
    engine::Ref<ItemTab> tab;
    engine::Ref<SupplyTab> supplies;
    engine::Ref<engine::GameObject> turntable;
    // The largest the model may be on the stage, metres.
    float stageLength = 1.3f;
    float stageHeight = 0.5f;

    std::string TypeName() const override { return "WeaponShowcase"; }
    void Update() override;

    // The catalogue id whose model is on show (-1 before the first).
    int32_t Shown() const { return shown_; }

private:
    void Show(const std::shared_ptr<const engine::Model>& model);

    int32_t shown_ = -1;
    int shownSupply_ = -1;
    float turn_ = 0;
};
