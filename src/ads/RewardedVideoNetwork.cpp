// Direct use of the video-ad SDK: shows the rewarded placement and logs how it ended.
#include "ads/RewardedVideoNetwork.h"

#include "platform/engine/Log.h"

void RewardedVideoNetwork::showAd() {
    if (!ads::Advertisement::IsReady()) return;
    ads::ShowOptions options;
    options.resultCallback = &RewardedVideoNetwork::Checkads;
    ads::Advertisement::Show(kPlacementId, std::move(options));
}

void RewardedVideoNetwork::Checkads(const ads::ShowResult result) {
    switch (result) {
        case ads::ShowResult::Failed: engine::Log::Line("Failed"); break;
        case ads::ShowResult::Skipped: engine::Log::Line("Oops! You skipped"); break;
        case ads::ShowResult::Finished: engine::Log::Line("user will get the reward"); break;
        default: break;
    }
}
