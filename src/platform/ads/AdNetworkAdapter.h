// The four operations the mediation asks of one configured ad network.
#pragma once

#include <string>

#include "platform/ads/AdTypes.h"

namespace ads {

// One ad network as the mediation sees it. A show is only asked for after the network reported an ad
// available; when it cannot show after all, it does nothing and never calls back. Callbacks arrive on
// the main thread at the start of the frame after the ad has closed.
class AdNetworkAdapter {
public:
    virtual ~AdNetworkAdapter() = default;

    // The name the configuration gives the network ("house", "test", ...).
    virtual const std::string& Name() const = 0;

    virtual bool isInterstitialAvailable() const = 0;
    virtual void showInterstitial(InterstitialClosedCallback onClosed) = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo(RewardedVideoCompletedCallback onCompleted) = 0;

    virtual bool bannerIsAvailable() const = 0;

    // Whether the network has ads of this kind to give at all, whatever is on screen now; what the
    // ad SDKs' loads ask.
    virtual bool fills(AdKind kind) const = 0;
};

}  // namespace ads
