// Puts one full-screen ad card on screen at a time, takes every press while it is up, and delivers its callback.
#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdCard.h"
#include "platform/engine/ui/EventSystem.h"

namespace ads {

class AdPresenter final : public engine::PointerOverlay {
public:
    AdPresenter() = default;
    ~AdPresenter() override;
    AdPresenter(const AdPresenter&) = delete;
    AdPresenter& operator=(const AdPresenter&) = delete;

    // Whether a card is up; while one is, no other can be shown.
    bool Busy() const { return card_.has_value(); }
    // Puts the card up; returns false (and drops it, callback unheard) when one is up already.
    bool Show(AdCard card);
    void Advance(float unscaledSeconds);

    std::optional<CardView> View() const;
    // Presses at a point in reference coordinates, as a player would.
    void PressAt(engine::Vec2 referencePoint);

    bool ClaimsPointer(engine::Vec2 screenPosition) const override;
    void OnPointerPressed(engine::Vec2 screenPosition) override;
    std::string OverlayName() const override { return "ad card"; }

private:
    void FinishIfClosed();

    std::optional<AdCard> card_;
    bool registered_ = false;
};

}  // namespace ads
