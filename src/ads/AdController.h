// The game's front end to the ad mediation: banner per scene and three show operations for controls.
#pragma once

#include <string>

#include "platform/engine/Component.h"

// Place one on an object of each scene that carries ads. On start it initialises the mediation, hides
// the banner in "Game" and shows a bottom smart banner elsewhere. Bind controls to showInterstitial,
// showVideoAd or showRewardAd (ui::BindCall); their callbacks only write log lines in debug mode.
class AdController : public engine::Component {
public:
    static constexpr const char* kLevelScene = "Game";

    std::string TypeName() const override { return "AdController"; }

    void Start() override;

    void showInterstitial();
    void showVideoAd();
    void showRewardAd();

private:
    void showBanner();
    void showSecondNetworkInterstitial();
    static void InterstitialClosed();
    static void CompleteMethod(bool completed);
    // The second entry of a list is addressed directly; a shorter list is a configuration error.
    static bool HasSecondEntry(size_t entries, const char* operation, const char* list);
};
