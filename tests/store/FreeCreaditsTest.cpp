// The free-credit panels: the gift on every press, the result dialog, and the counters on closing.
#include <limits>

#include "StoreTest.h"
#include "platform/ads/AdService.h"

namespace {

// Opens a gift panel, presses its watch button and follows the gift through the saved balance, the
// panel's change from offer to result, and the counters. The balance is saved on the press, but
// the cash counter keeps its old figure until the result is closed, so the order of clicks and
// checks matters.
class FreeCreaditsTest : public StoreTest {};

TEST_F(FreeCreaditsTest, EachPressGivesItsFixedGiftAndShowsTheResult) {
    const struct {
        const char* frameButton;
        const char* panel;
        const char* watch;
        const char* key;
        const char* message;
        const char* stored;
    } cases[] = {{"BtnFreeCash", "FreeCashWindow", "WatchFreeCash", "cash", "You earned 500 war cash", "500"},
                 {"BtnFreeGold", "FreeGoldWindow", "WatchFreeGold", "gold", "You earned 5 Gold Coins", "5"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.panel);
        OpenStore();
        Click(entry.frameButton);
        // A std::string, so that + can join the child names; two character pointers can't be
        // added.
        const std::string panel = entry.panel;
        EXPECT_TRUE(Active(panel + "/DialogWindow"));
        EXPECT_FALSE(Active(panel + "/AlertWindow"));
        Click(entry.watch);
        EXPECT_EQ(Pref(entry.key), entry.stored);
        EXPECT_FALSE(Active(panel + "/DialogWindow"));
        EXPECT_TRUE(Active(panel + "/AlertWindow"));
        EXPECT_EQ(Text(panel + "/TxtTitle"), "congratulations!");
        EXPECT_EQ(Text(panel + "/TxtMessage"), entry.message);
    }
}

TEST_F(FreeCreaditsTest, CountersWaitForCloseAndReopeningShowsTheOffer) {
    OpenStore();
    Click("BtnFreeCash");
    Click("WatchFreeCash");
    EXPECT_EQ(Text("TxtCash"), "000000");
    Click("BtnOkFreeCash");
    EXPECT_FALSE(Active("FreeCashWindow"));
    EXPECT_EQ(Text("TxtCash"), "000500");

    // The second visit must start from the offer, not from the result left by the first.
    Click("BtnFreeCash");
    EXPECT_TRUE(Active("FreeCashWindow/DialogWindow"));
    EXPECT_FALSE(Active("FreeCashWindow/AlertWindow"));
}

TEST_F(FreeCreaditsTest, TheGiftStopsAtTheLargestBalance) {
    OpenStore(std::numeric_limits<int32_t>::max() - 100, 0);
    Click("BtnFreeCash");
    // 500 on top of the limit less 100 would overflow by 400; the balance ends at the limit
    // instead.
    Click("WatchFreeCash");
    EXPECT_EQ(User().Cash(), std::numeric_limits<int32_t>::max());
}

TEST_F(FreeCreaditsTest, WithoutAVideoOrTheDebugFlagTheGiftStillComesAndNothingIsLogged) {
    // A run without configured networks has no video to show.
    ads::AdService::Instance().debug(false);
    OpenStore();
    Click("BtnFreeGold");
    Click("WatchFreeGold");
    // Gives anything the press set going thirty frames to show up before the balance and log are
    // read.
    Frames(30);
    EXPECT_EQ(Pref("gold"), "5");
    // rfind from position 0 matches only at the start, so a result of 0 means the line begins with
    // "Completed".
    for (const auto& line : engine::Log::Lines()) EXPECT_NE(line.text.rfind("Completed", 0), 0u) << line.text;
}

}  // namespace
