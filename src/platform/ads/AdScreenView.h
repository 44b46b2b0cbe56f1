// A read-only picture of the ads on screen, for the renderer and the driver.
#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/engine/Math.h"

namespace ads {

// Rectangles are in the UI's top-left-origin canvas units: the 1280x800 reference space, widened or
// heightened to the screen's shape as the canvas is.
struct BannerView {
    BannerPosition position = BannerPosition::Bottom;
    BannerType type = BannerType::SmartBanner;
    engine::Rect rect;
    std::string network;
};

struct CardView {
    AdKind kind = AdKind::Interstitial;
    AdPhase phase = AdPhase::Opening;
    std::string network;
    // Whether the card ends by itself when its countdown runs out.
    bool countsDown = false;
    // Rewarded: seconds of the countdown left. Interstitial: seconds until the close control appears.
    float secondsLeft = 0;
    // Rewarded: the video's whole length, which the countdown ring is a share of.
    float countdownSeconds = 0;
    // Empty rectangles (zero size) while the control is not offered yet.
    engine::Rect closeRect;
    engine::Rect skipRect;
    bool closeOffered = false;
    bool skipOffered = false;
};

struct AdScreenView {
    std::optional<BannerView> banner;
    std::optional<CardView> card;
};

}  // namespace ads
