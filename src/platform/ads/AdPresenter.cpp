// Puts one full-screen ad card on screen at a time, takes every press while it is up, and delivers its callback.
#include "platform/ads/AdPresenter.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace ads {
namespace {

constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 800;

engine::Vec2 ToReference(const engine::Vec2 screenPosition) {
    const auto& backend = engine::Engine::Get().backend();
    const float width = static_cast<float>(backend.ScreenWidth());
    const float height = static_cast<float>(backend.ScreenHeight());
    if (width <= 0 || height <= 0) return screenPosition;
    return {screenPosition.x * kReferenceWidth / width, screenPosition.y * kReferenceHeight / height};
}

}  // namespace

AdPresenter::~AdPresenter() {
    if (registered_ && engine::Engine::Exists()) engine::Engine::Get().RemoveOverlay(*this);
}

bool AdPresenter::Show(AdCard card) {
    if (card_) return false;
    card_.emplace(std::move(card));
    if (!registered_) {
        engine::Engine::Get().AddOverlay(*this);
        registered_ = true;
    }
    return true;
}

void AdPresenter::Advance(const float unscaledSeconds) {
    if (!card_) return;
    card_->Advance(unscaledSeconds);
    FinishIfClosed();
}

std::optional<CardView> AdPresenter::View() const {
    if (!card_) return std::nullopt;
    return card_->View();
}

void AdPresenter::PressAt(const engine::Vec2 referencePoint) {
    if (!card_) return;
    card_->Press(referencePoint);
    FinishIfClosed();
}

bool AdPresenter::ClaimsPointer(engine::Vec2) const {
    return card_.has_value();
}

void AdPresenter::OnPointerPressed(const engine::Vec2 screenPosition) {
    PressAt(ToReference(screenPosition));
}

void AdPresenter::FinishIfClosed() {
    if (!card_ || card_->phase() != AdPhase::Closed) return;
    std::function<void()> callback = card_->TakeCallback();
    card_.reset();
    engine::Engine::Get().RemoveOverlay(*this);
    registered_ = false;
    // Callers hear about the ad at the start of the next frame, never from inside the press or the frame step.
    if (callback) engine::Engine::Get().MainThread().Post(std::move(callback));
}

}  // namespace ads
