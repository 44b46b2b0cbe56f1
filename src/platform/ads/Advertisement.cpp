// The video-ad SDK, served by the locally configured networks.
#include "platform/ads/Advertisement.h"

#include <algorithm>

#include "platform/ads/AdService.h"
#include "platform/engine/Engine.h"

namespace ads {
namespace {

// Gives null for a placement that is not configured, even when the video network exists. The
// network lookup can also give null, so callers test the result before using it.
AdNetworkAdapter* ServingNetwork(const std::string& placementId) {
    const AdService& service = AdService::Instance();
    const auto& placements = service.Settings().videoPlacements;
    if (std::find(placements.begin(), placements.end(), placementId) == placements.end()) return nullptr;
    return service.FindNetwork(service.Settings().videoAdsNetwork);
}

}  // namespace

bool Advertisement::IsReady() {
    const auto& placements = AdService::Instance().Settings().videoPlacements;
    // The empty test must come first, as front() on an empty vector is undefined.
    return !placements.empty() && IsReady(placements.front());
}

bool Advertisement::IsReady(const std::string& placementId) {
    const AdNetworkAdapter* network = ServingNetwork(placementId);
    return network && network->isRewardedVideoAvailable();
}

void Advertisement::Show(const std::string& placementId, ShowOptions options) {
    AdNetworkAdapter* network = ServingNetwork(placementId);
    auto callback = std::move(options.resultCallback);
    if (!network || !network->isRewardedVideoAvailable()) {
        // Posted rather than called here, so that the caller's handler does not run inside its own
        // call to Show.
        if (callback) engine::Engine::Get().MainThread().Post([callback] { callback(ShowResult::Failed); });
        return;
    }
    network->showRewardedVideo([callback = std::move(callback)](bool watched) {
        // Failed is not reported from here: once the network has taken the request, false means
        // Skipped and true means Finished.
        if (callback) callback(watched ? ShowResult::Finished : ShowResult::Skipped);
    });
}

}  // namespace ads
