// Direct use of the video-ad SDK: shows the rewarded placement and logs how it ended.
#pragma once

#include <string>

#include "platform/ads/Advertisement.h"
#include "platform/engine/Component.h"

class RewardedVideoNetwork : public engine::Component {
public:
    static constexpr const char* kPlacementId = "Rewarded_Android";

    std::string TypeName() const override { return "RewardedVideoNetwork"; }

    void showAd();

private:
    // Static: the result may come after this component is gone, and it only writes a log line.
    static void Checkads(ads::ShowResult result);
};
