// The failure window: shows the tally, credits the cash earned, and freezes time a while after it opens.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ui/Graphic.h"

class FailedScreen : public engine::Component {
public:
    static constexpr float FreezeDelaySeconds = 3;
    static constexpr const char* NoValue = "- -";

    engine::Ref<engine::Text> TxtKills;
    engine::Ref<engine::Text> TxtTime;
    engine::Ref<engine::Text> TxtHeadShots;
    engine::Ref<engine::Text> TxtKillsReward;
    engine::Ref<engine::Text> TxtMissionReward;

    void OnEnable() override;

    void OnClick(const std::string& action);

private:
    engine::Routine ShowAd();
};
