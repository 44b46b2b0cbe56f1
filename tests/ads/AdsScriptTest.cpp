// AdsScript over the mobile ad SDK: interstitials show on load, a loaded rewarded ad stays ready.
#include "ads/AdsScript.h"
#include "platform/ads/AdCard.h"
#include "platform/ads/AdFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

class AdsScriptTest : public AdFixture {
protected:
    // The service is configured before the scene loads, because the script starts in the single
    // frame run here and must find its settings in place.
    AdsScript& Begin(ads::AdsConfig config = ads::AdsConfig::Default()) {
        Service().Configure(std::move(config));
        engine::Scene& scene = LoadScene("Menu", [](engine::Scene& s) { s.CreateObject("AdsScript").AddComponent<AdsScript>(); });
        Frames(1);
        return *scene.FindObjectOfType<AdsScript>();
    }
};

TEST_F(AdsScriptTest, StartPublishesTheInstanceAndTheInterstitialShowsItselfOnceLoaded) {
    AdsScript& script = Begin();
    EXPECT_EQ(AdsScript::instance.get(), &script);
    script.RequestInterstitial();
    EXPECT_FALSE(Card());
    // The extra tenth of a second carries the clock past the load time, so the check does not hang
    // on the exact frame in which loading ends.
    RunSeconds(ads::MobileAd::kLoadSeconds + 0.1f);
    ASSERT_TRUE(Card());
    EXPECT_EQ(Card()->kind, ads::AdKind::Interstitial);
}

TEST_F(AdsScriptTest, TwoRequestsBeforeTheFirstLoadedShowTheHeldOneOnce) {
    AdsScript& script = Begin();
    script.RequestInterstitial();
    const auto first = script.interstitial;
    // These frames give the first ad a head start: it finishes loading while the second is still
    // 0.02 seconds short, which separates the two load callbacks.
    Frames(3);
    script.RequestInterstitial();
    EXPECT_NE(script.interstitial, first);
    // The first load shows the held second ad, not yet loaded: nothing. The second load shows it.
    RunSeconds(ads::MobileAd::kLoadSeconds - 0.02f);
    EXPECT_FALSE(Card());
    // Takes the second ad about 0.08 seconds past its load time.
    RunSeconds(0.1f);
    EXPECT_TRUE(Card());
    EXPECT_TRUE(first->IsLoaded()) << "the earlier ad is left to the SDK, never shown";
}

TEST_F(AdsScriptTest, AFailedLoadShowsNothing) {
    ads::AdsConfig config = ads::AdsConfig::Default();
    config.settings.interstitialAdUnitId = "";
    AdsScript& script = Begin(config);
    script.RequestInterstitial();
    RunSeconds(2);
    EXPECT_FALSE(Card());
}

TEST_F(AdsScriptTest, ALoadedRewardedAdStaysReadyUntilShownAndTheNextLoadsAfterItClosed) {
    AdsScript& script = Begin();
    script.CreateAndLoadRewardedAd();
    RunSeconds(ads::MobileAd::kLoadSeconds + 0.1f);
    // Keeps the ad object itself, so the comparisons below can tell an ad that is still waiting
    // from one that was replaced.
    const auto loaded = script.rewardedAd;
    ASSERT_TRUE(loaded->IsLoaded());
    RunSeconds(3);
    EXPECT_EQ(script.rewardedAd, loaded) << "no reload while it waits";
    EXPECT_FALSE(Card());

    script.ShowRewardedAd();
    ASSERT_TRUE(Card());
    // Long enough for the rewarded card to run out and close without a press; the script then
    // holds a new ad object.
    RunSeconds(7);
    EXPECT_FALSE(Card());
    EXPECT_NE(script.rewardedAd, loaded);
    // Gives the replacement time to load. It must become ready without putting up a card of its
    // own.
    RunSeconds(1);
    EXPECT_TRUE(script.rewardedAd->IsLoaded());
    EXPECT_FALSE(Card()) << "the next one waits to be shown";
}

}  // namespace
