// Puts the banner and the one full-screen card on screen, and takes the presses meant for them.
#include "platform/ads/AdPresenter.h"

#include "platform/ads/AdService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"

namespace ads {
AdPresenter::AdPresenter() { engine::Engine::Get().AddOverlay(*this); }

AdPresenter::~AdPresenter() {
    if (!engine::Engine::Exists()) return;
    if (card_) engine::Time::Release();
    engine::Engine::Get().RemoveOverlay(*this);
}

bool AdPresenter::ShowCard(AdCardRules rules, std::function<void(AdOutcome)> onClosed) {
    if (card_) return false;
    card_.emplace(std::move(rules));
    onClosed_ = std::move(onClosed);
    // A full-screen ad stops the game underneath, as it does on a phone: nothing moves, shoots or
    // spawns and no clock runs until it closes.
    engine::Time::Hold();
    return true;
}

void AdPresenter::ShowBanner(BannerPosition position, BannerType type, std::string network, std::string tapUrl) {
    banner_ = BannerView{position, type, {}, std::move(network)};
    bannerTapUrl_ = std::move(tapUrl);
}

void AdPresenter::HideBanner() { banner_.reset(); }

void AdPresenter::Advance(float unscaledSeconds) {
    if (!card_) return;
    card_->Advance(unscaledSeconds);
    FinishClosedCard();
}

void AdPresenter::TakeInput(engine::InputState& input) {
    if (!card_) return;
    if (input.pointerDown[0]) card_->Press(ToReference(input.pointerPosition));
    if (input.keysDown.contains(engine::KeyCode::Escape)) card_->Back();
    FinishClosedCard();
    input.pointerDown = {};
    input.pointerUp = {};
    input.keysDown.clear();
    input.buttonsDown.clear();
    input.scrollDelta = 0;
    input.axes["Mouse X"] = 0;
    input.axes["Mouse Y"] = 0;
}

AdScreenView AdPresenter::View() const {
    AdScreenView view;
    view.banner = banner_;
    // Worked out now, so a window that changed shape since the banner was asked for is followed.
    if (view.banner) view.banner->rect = BannerRect(banner_->position, banner_->type);
    if (card_) view.card = card_->View();
    return view;
}

// On a screen of another shape than 1280x800 the canvas is wider or taller; the banner keeps to its edge
// as the UI's anchors do.
engine::Rect AdPresenter::BannerRect(BannerPosition position, BannerType type) {
    const engine::Rect area = engine::Canvas::CanvasArea();
    const float width = type == BannerType::SmartBanner ? area.width : AdService::kStandardBannerWidth;
    const float height = AdService::kBannerHeight;
    const float y = position == BannerPosition::Top ? 0 : area.height - height;
    return {(area.width - width) / 2, y, width, height};
}

engine::Vec2 AdPresenter::ToReference(engine::Vec2 screenPosition) {
    return screenPosition / engine::Canvas::ScaleFactor();
}

bool AdPresenter::ClaimsPointer(engine::Vec2 screenPosition) const {
    if (card_) return true;
    return banner_ && BannerRect(banner_->position, banner_->type).Contains(ToReference(screenPosition));
}

void AdPresenter::OnPointerPressed(engine::Vec2 screenPosition) {
    if (card_) {
        card_->Press(ToReference(screenPosition));
        FinishClosedCard();
        return;
    }
    // The house banner advertises the game itself: a tap opens its store page.
    if (banner_ && !bannerTapUrl_.empty()) engine::Application::OpenURL(bannerTapUrl_);
}

std::string AdPresenter::OverlayName() const {
    if (card_) return ToString(card_->rules().kind) + " ad";
    return "banner ad";
}

void AdPresenter::FinishClosedCard() {
    if (!card_ || card_->phase() != AdPhase::Closed) return;
    const AdOutcome outcome = card_->outcome().value_or(AdOutcome::Skipped);
    card_.reset();
    engine::Time::Release();
    auto onClosed = std::move(onClosed_);
    onClosed_ = {};
    // The caller hears of it next frame, after the card is gone from the screen.
    if (onClosed) {
        engine::Engine::Get().MainThread().Post([onClosed = std::move(onClosed), outcome] { onClosed(outcome); });
    }
}

}  // namespace ads
