// The small vocabulary shared by the ad mediation, its networks, the two ad SDKs and the game.
#pragma once

#include <functional>
#include <string>

namespace ads {

enum class BannerPosition { Top, Bottom };

// The mediation's two banner types: the standard fixed-size banner and the full-width smart banner.
enum class BannerType { Banner, SmartBanner };

// On-closed callback of an interstitial: no argument.
using InterstitialClosedCallback = std::function<void()>;
// Completion callback of a rewarded video: true only when the video was watched to its end.
using RewardedVideoCompletedCallback = std::function<void(bool completed)>;

// What a full-screen card on screen is.
enum class AdKind { Interstitial, RewardedVideo };

// A card's life: it opens (presses are taken but ignored), shows, and closes once.
enum class AdPhase { Opening, Showing, Closed };

// How a shown card ended.
enum class AdOutcome { Watched, Skipped };

std::string ToString(AdKind kind);
std::string ToString(AdPhase phase);

}  // namespace ads
