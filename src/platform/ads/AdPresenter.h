// Puts the banner and the one full-screen card on screen, and takes the presses meant for them.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ads/AdCard.h"
#include "platform/ads/AdScreenView.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/EventSystem.h"

namespace ads {

// An engine overlay for the whole run: a card on screen takes every press; a banner takes the presses
// on its own rectangle.
class AdPresenter final : public engine::PointerOverlay {
public:
    AdPresenter();
    ~AdPresenter() override;
    AdPresenter(const AdPresenter&) = delete;
    AdPresenter& operator=(const AdPresenter&) = delete;

    bool CardOnScreen() const { return card_.has_value(); }
    // Shows a card unless one is on screen already (then the card and its callback are dropped).
    // onClosed is posted to the main thread once the card has closed.
    bool ShowCard(AdCardRules rules, std::function<void(AdOutcome)> onClosed);
    const AdCard* Card() const { return card_ ? &*card_ : nullptr; }

    void ShowBanner(BannerPosition position, BannerType type, std::string network, std::string tapUrl);
    void HideBanner();

    void Advance(float unscaledSeconds);
    // While a card is up it hears this frame's presses itself (the back key acts as its skip or close
    // control) and the game hears none of them: no pointer press or release, key press, button press,
    // scroll or look movement. What is held stays, as the back end keeps it from frame to frame.
    void TakeInput(engine::InputState& input);
    AdScreenView View() const;

    // In the UI's canvas units (1280x800 on a screen of that shape).
    static engine::Rect BannerRect(BannerPosition position, BannerType type);
    // Screen pixels to canvas units.
    static engine::Vec2 ToReference(engine::Vec2 screenPosition);

    bool ClaimsPointer(engine::Vec2 screenPosition) const override;
    void OnPointerPressed(engine::Vec2 screenPosition) override;
    std::string OverlayName() const override;

private:
    void FinishClosedCard();

    std::optional<AdCard> card_;
    std::function<void(AdOutcome)> onClosed_;
    std::optional<BannerView> banner_;
    std::string bannerTapUrl_;
};

}  // namespace ads
