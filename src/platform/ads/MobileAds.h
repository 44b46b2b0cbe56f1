// The mobile ad SDK: initialisation, ad requests, interstitial and rewarded ads.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/SdkEvent.h"

namespace ads {

struct InitializationStatus {
    // The network that serves this SDK's units; empty when none is configured.
    std::string network;
    bool ready = false;
};

class MobileAds {
public:
    // The callback comes on the main thread at the start of the next frame.
    static void Initialize(std::function<void(const InitializationStatus&)> onInitialized);
};

// What one load asks for; this SDK takes no targeting.
class AdRequest {
public:
    class Builder {
    public:
        AdRequest Build() const { return AdRequest(); }
    };
};

struct EventArgs {};

struct AdFailedToLoadEventArgs {
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// Events and loads shared by the two kinds of ad.
class MobileAd {
public:
    // How long a load takes, in unscaled seconds.
    static constexpr float kLoadSeconds = 0.5f;

    virtual ~MobileAd() = default;
    const std::string& adUnitId() const { return adUnitId_; }
    bool IsLoaded() const { return loaded_ && !shown_; }

protected:
    explicit MobileAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    // The network serving this ad's unit, or none when the unit is not configured or the network has
    // no ads of the kind.
    static class AdNetworkAdapter* ServingNetwork(const std::string& adUnitId, bool rewarded);
    // Whether a new load may start (none under way, none loaded yet); marks it under way.
    bool BeginLoad();
    void EndLoad(bool filled);

    std::string adUnitId_;
    bool loading_ = false;
    bool loaded_ = false;
    bool shown_ = false;
};

// Loads once, then shows once. The SDK keeps an ad alive while it loads or shows, so a handle the game
// drops or replaces is still served.
class InterstitialAd final : public MobileAd, public std::enable_shared_from_this<InterstitialAd> {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);
    explicit InterstitialAd(std::string adUnitId) : MobileAd(std::move(adUnitId)) {}

    SdkEvent<InterstitialAd&, const EventArgs&> OnAdLoaded;
    SdkEvent<InterstitialAd&, const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    SdkEvent<InterstitialAd&, const EventArgs&> OnAdOpening;
    SdkEvent<InterstitialAd&, const EventArgs&> OnAdClosed;

    // Starts loading; the loaded or failed event comes on a later frame.
    void LoadAd(const AdRequest& request);
    // Shows a loaded ad that has not been shown yet; otherwise does nothing.
    void Show();
    // The end of a load; called by the SDK a moment after LoadAd.
    void FinishLoading(bool filled);
};

class RewardedAd final : public MobileAd, public std::enable_shared_from_this<RewardedAd> {
public:
    static std::shared_ptr<RewardedAd> Create(std::string adUnitId);
    explicit RewardedAd(std::string adUnitId) : MobileAd(std::move(adUnitId)) {}

    SdkEvent<RewardedAd&, const EventArgs&> OnAdLoaded;
    SdkEvent<RewardedAd&, const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    SdkEvent<RewardedAd&, const EventArgs&> OnAdOpening;
    // Comes before the closed event, only when the video was watched to its end.
    SdkEvent<RewardedAd&, const Reward&> OnUserEarnedReward;
    SdkEvent<RewardedAd&, const EventArgs&> OnAdClosed;

    void LoadAd(const AdRequest& request);
    void Show();
    void FinishLoading(bool filled);
};

}  // namespace ads
