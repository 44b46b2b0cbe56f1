// The two ad SDKs: loads that take a moment, events in order, results of shown placements.
#include <optional>
#include <vector>

#include "platform/ads/AdCard.h"
#include "platform/ads/Advertisement.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/AdFixture.h"

namespace {

// Takes interstitials, rewarded ads and video placements through their life: create, attach
// handlers, load, show, then press a control or let the card run out. Handlers append to a list or
// set a result, so the tests can check the order and number of events. Time moves only when a test
// runs frames, at 60 to the second, which lets it stop before, during or after a load or a
// countdown.
TEST_F(AdFixture, InterstitialAdLoadsAfterAMomentThenShowsOnceAndReportsItsClose) {
    Start();
    const auto ad = ads::InterstitialAd::Create(Service().Settings().interstitialAdUnitId);
    std::vector<std::string> events;
    ad->OnAdLoaded += [&](ads::InterstitialAd&, const ads::EventArgs&) { events.push_back("loaded"); };
    ad->OnAdClosed += [&](ads::InterstitialAd&, const ads::EventArgs&) { events.push_back("closed"); };
    ad->LoadAd(ads::AdRequest::Builder().Build());
    Frames(1);
    EXPECT_TRUE(events.empty());
    // Comes on top of the single frame above, so the load time has fully passed when the event is
    // checked.
    RunSeconds(ads::MobileAd::kLoadSeconds);
    ASSERT_EQ(events, std::vector<std::string>{"loaded"});
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // The repeated call must have no effect: the list below still ends with a single "closed".
    ad->Show();
    ASSERT_TRUE(Card());
    // Long enough for the close control to appear; a press before that would leave the card up.
    RunSeconds(3);
    PressAt(ads::AdCard::CloseRect());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "closed"}));
    EXPECT_FALSE(ad->IsLoaded()) << "an ad shows once";
}

TEST_F(AdFixture, AnUnknownUnitOrANetworkWithoutFillFailsToLoad) {
    ads::AdsConfig config = WithTest(false, ads::AdOutcome::Watched);
    // Sends the ad units to the test network, which has been set up with nothing to show.
    config.settings.mobileAdsNetwork = "test";
    Start(config);
    // The first unit is not configured at all, the second is but its network has no ad. Both must
    // end in exactly one failure event.
    for (const std::string& unit : {std::string("no-such-unit"), config.settings.interstitialAdUnitId}) {
        int failures = 0;
        const auto ad = ads::InterstitialAd::Create(unit);
        ad->OnAdFailedToLoad += [&](ads::InterstitialAd&, const ads::AdFailedToLoadEventArgs&) { ++failures; };
        ad->LoadAd(ads::AdRequest::Builder().Build());
        RunSeconds(1);
        EXPECT_EQ(failures, 1) << unit;
        EXPECT_FALSE(ad->IsLoaded()) << unit;
    }
}

TEST_F(AdFixture, RewardedAdEarnsOnlyWhenWatchedToTheEnd) {
    Start();
    for (const bool skip : {false, true}) {
        const auto ad = ads::RewardedAd::Create(Service().Settings().rewardedAdUnitId);
        std::vector<std::string> events;
        ad->OnUserEarnedReward += [&](ads::RewardedAd&, const ads::Reward&) { events.push_back("earned"); };
        ad->OnAdClosed += [&](ads::RewardedAd&, const ads::EventArgs&) { events.push_back("closed"); };
        ad->LoadAd(ads::AdRequest::Builder().Build());
        RunSeconds(1);
        ad->Show();
        RunSeconds(ads::AdCard::kOpeningSeconds);
        if (skip) PressAt(ads::AdCard::SkipRect());
        // Unskipped, this lets the countdown run out. After a skip it gives a late "earned" time
        // to turn up, which would break the expected list.
        RunSeconds(6);
        const std::vector<std::string> expected = skip ? std::vector<std::string>{"closed"} : std::vector<std::string>{"earned", "closed"};
        EXPECT_EQ(events, expected);
    }
}

TEST_F(AdFixture, VideoPlacementsReportFinishedSkippedOrFailed) {
    Start();
    EXPECT_TRUE(ads::Advertisement::IsReady());
    std::optional<ads::ShowResult> result;
    ads::Advertisement::Show("Unknown", ads::ShowOptions{[&](ads::ShowResult r) { result = r; }});
    EXPECT_FALSE(Card());
    // The failure is checked after a frame has run, with no card ever shown.
    Frames(1);
    EXPECT_EQ(result, ads::ShowResult::Failed);

    // Cleared so that the result of the previous showing cannot pass for this one.
    result.reset();
    ads::Advertisement::Show("Rewarded_Android", ads::ShowOptions{[&](ads::ShowResult r) { result = r; }});
    EXPECT_FALSE(ads::Advertisement::IsReady()) << "not while a video is up";
    RunSeconds(ads::AdCard::kOpeningSeconds);
    PressAt(ads::AdCard::SkipRect());
    EXPECT_EQ(result, ads::ShowResult::Skipped);

    result.reset();
    ads::Advertisement::Show("Rewarded_Android", ads::ShowOptions{[&](ads::ShowResult r) { result = r; }});
    RunSeconds(6);
    EXPECT_EQ(result, ads::ShowResult::Finished);
}

}  // namespace
