// One full-screen ad: it opens, shows and closes once, counting in real (unscaled) time.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ads/AdScreenView.h"
#include "platform/ads/AdTypes.h"
#include "platform/engine/Math.h"

namespace ads {

class AdCard {
public:
    // Presses are taken but ignored while a card opens, so a tap meant for the game cannot skip it.
    static constexpr float kOpeningSeconds = 0.25f;
    static constexpr engine::Rect kCloseRect{1192, 24, 64, 64};
    static constexpr engine::Rect kSkipRect{1036, 696, 220, 72};

    // How the card ends by itself, if it does: after `seconds` of showing, with `outcome`.
    struct SelfEnding {
        float seconds = 0;
        AdOutcome outcome = AdOutcome::Watched;
    };

    // An interstitial whose close control appears after `closeDelay` seconds of showing.
    static AdCard Interstitial(std::string network, float closeDelay, std::optional<SelfEnding> selfEnding,
                               InterstitialClosedCallback onClosed);
    // A rewarded video: watched when its countdown runs out, skipped with the skip control.
    static AdCard Rewarded(std::string network, float countdown, std::optional<SelfEnding> selfEnding,
                           RewardedVideoCompletedCallback onCompleted);

    void Advance(float unscaledSeconds);
    // A press in reference coordinates.
    void Press(engine::Vec2 point);

    AdKind kind() const { return kind_; }
    AdPhase phase() const { return phase_; }
    bool closeOffered() const;
    bool skipOffered() const;
    // Whether it ended watched; meaningful once closed.
    bool watched() const { return watched_; }
    CardView View() const;

    // The callback to run once the card has closed, with the outcome bound; empty before that or when taken.
    std::function<void()> TakeCallback();

private:
    AdCard(AdKind kind, std::string network, float seconds, std::optional<SelfEnding> selfEnding,
           RewardedVideoCompletedCallback callback);
    void Close(bool watched);

    AdKind kind_;
    std::string network_;
    // Interstitial: the close delay. Rewarded: the countdown.
    float seconds_;
    std::optional<SelfEnding> selfEnding_;
    RewardedVideoCompletedCallback callback_;
    AdPhase phase_ = AdPhase::Opening;
    float opening_ = kOpeningSeconds;
    float shown_ = 0;
    bool watched_ = false;
};

}  // namespace ads
