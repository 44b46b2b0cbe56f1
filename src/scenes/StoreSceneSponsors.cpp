// The bank's row of sponsor videos: the ad controller's three show operations and the two ad networks
// the game talks to directly. Watching one supports the game and grants nothing.
#include <string>

#include "ads/AdController.h"
#include "ads/AdsScript.h"
#include "ads/RewardedVideoNetwork.h"
#include "platform/engine/Scene.h"
#include "scenes/StoreSceneParts.h"
#include "store/StoreTabs.h"

namespace storescene {

namespace {

constexpr ui::Vec2 kSponsorButtonSize{190, 58};
constexpr float kSponsorRowY = 428;
constexpr float kSponsorStep = 200;
constexpr int kSponsorFontSize = 22;

template <class T>
void SponsorButton(engine::GameObject& panel, T& target, void (T::*operation)(), const std::string& operationName,
                   const std::string& caption, int place) {
    const float x = (static_cast<float>(place) - 2.5f) * kSponsorStep;
    engine::Button& button = ui::MakeSoundButton(panel, operationName, caption, ui::kTop, {x, kSponsorRowY}, kSponsorButtonSize,
                                                 ui::kSecondaryButtonColor, kSponsorFontSize);
    ui::BindCall(button, target, operation, operationName);
}

}  // namespace

void BuildSponsorRow(engine::Scene& scene, StoreTabs& tabs, AdController& controller) {
    AdsScript& direct = scene.CreateObject("AdsScript").AddComponent<AdsScript>();
    RewardedVideoNetwork& partner = scene.CreateObject("RewardedVideoNetwork").AddComponent<RewardedVideoNetwork>();
    engine::GameObject& bank = *tabs.BankTab;
    SponsorButton(bank, controller, &AdController::showInterstitial, "showInterstitial", "AD", 0);
    SponsorButton(bank, controller, &AdController::showVideoAd, "showVideoAd", "VIDEO", 1);
    SponsorButton(bank, controller, &AdController::showRewardAd, "showRewardAd", "BONUS VIDEO", 2);
    SponsorButton(bank, direct, &AdsScript::RequestInterstitial, "RequestInterstitial", "SPONSOR AD", 3);
    SponsorButton(bank, direct, &AdsScript::ShowRewardedAd, "ShowRewardedAd", "SPONSOR VIDEO", 4);
    SponsorButton(bank, partner, &RewardedVideoNetwork::showAd, "showAd", "PARTNER VIDEO", 5);
    // Opening the bank loads the sponsor's video, so it is ready by the time the player asks for it.
    engine::Image* bankTabButton = tabs.Buttons[static_cast<size_t>(StoreTabs::kBankTab)].get();
    if (engine::Button* button = bankTabButton ? bankTabButton->GetComponent<engine::Button>() : nullptr) {
        ui::BindCall(*button, direct, &AdsScript::CreateAndLoadRewardedAd, "CreateAndLoadRewardedAd");
    }
}

}  // namespace storescene
