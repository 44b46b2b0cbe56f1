// The counters, the exchange, the rank display and the out-of-currency dialogs.
#include <limits>

#include "StoreTest.h"
#include "store/CurrencyManager.h"
#include "store/OutOfCurrency.h"
#include "store/RankManager.h"
#include "scenes/UiKit.h"

namespace {

// Presses the store's buttons and checks the text on screen, the balance in the profile and the
// saved entry. Balances and stars are set before the screen loads, so its first drawing already
// shows them. Two tests exchange through one helper; one rank test builds a bare scene by hand,
// and the dialog test also calls a handler directly.
class CurrencyTest : public StoreTest {
protected:
    void Exchange(const char* button) {
        // A successful exchange leaves the panel open, so a second call presses only the exchange
        // button.
        if (!Active("CurrencyExchang")) Click("BtnExchange");
        Click(button);
    }
};

// What each exchange asks is in the price table (PriceThresholdTest); here, both counters and the panel.
TEST_F(CurrencyTest, AnExchangeRedrawsBothCountersAndThePanelClosesOnItsButton) {
    OpenStore(1000, 0);
    Exchange("CASHTOGOLD");
    EXPECT_EQ(Text("TxtCash"), "000900");
    EXPECT_EQ(Text("TxtGold"), "000001");
    Click("BtnCloseExchange");
    EXPECT_FALSE(Active("CurrencyExchang"));
}

TEST_F(CurrencyTest, ExchangeSumsStopAtTheLargestBalance) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    OpenStore(kMax - 50, kMax);
    // Gold is already full, so the hundred cash is still taken while gold stays at the limit.
    Exchange("CASHTOGOLD");
    EXPECT_EQ(User().Gold(), kMax);
    EXPECT_EQ(User().Cash(), kMax - 150);
    // Each gold pays 100 cash: the first lifts kMax - 150 to kMax - 50, the second would pass the
    // limit by 50 and is cut to kMax.
    Exchange("GOLDTOCASH");
    Exchange("GOLDTOCASH");
    EXPECT_EQ(User().Cash(), kMax);
    EXPECT_EQ(Pref("cash"), "2147483647");
    // Six digits are a minimum width, so all ten are shown.
    EXPECT_EQ(Text("TxtCash"), "2147483647");
}

TEST_F(CurrencyTest, ANegativeBalanceKeepsItsSignInFrontOfTheDigits) {
    OpenStore(-130, 7);
    EXPECT_EQ(Text("TxtCash"), "-000130");
    EXPECT_EQ(Text("TxtGold"), "000007");
}

// Whole hundreds of stars give the rank and the remainder fills the bar: 1099 is rank 10 with 99
// of 100. The saved rank has no leading zero, so 250 shows as 02 but is stored as 2.
TEST_F(CurrencyTest, RankShowsNameNumberAndProgressInsideTheHundred) {
    const struct {
        int32_t stars;
        const char* rank;
        float fill;
    } cases[] = {{0, "00", 0}, {250, "02", 0.5f}, {300, "03", 0}, {1099, "10", 0.99f}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.stars);
        User().Star(entry.stars);
        OpenStore();
        EXPECT_EQ(Text("RankDisplay/TxtName"), "Player");
        EXPECT_EQ(Text("TxtRank"), entry.rank);
        EXPECT_FLOAT_EQ(Get<engine::Image>("Bar").fillAmount, entry.fill);
        EXPECT_EQ(Pref("rank"), std::to_string(entry.stars / 100));
    }
}

TEST_F(CurrencyTest, RankWithoutANameWidgetStillDrawsTheRest) {
    User().Star(250);
    // No name widget is assigned here; rank and bar must not depend on one.
    Load("Rank", [](engine::Scene& scene) {
        engine::GameObject& canvas = ui::MakeCanvas(scene);
        auto& rank = canvas.AddComponent<RankManager>();
        rank.TxtRank = &ui::MakeText(canvas, "TxtRank", "", ui::kCenter, {0, 0}, {100, 40});
        rank.Bar = &ui::MakePanel(canvas, "Bar", ui::kCenter, {0, 50}, {100, 10});
    });
    EXPECT_EQ(Text("TxtRank"), "02");
    EXPECT_FLOAT_EQ(Get<engine::Image>("Bar").fillAmount, 0.5f);
}

TEST_F(CurrencyTest, OutOfCurrencyDialogsLeadToTheBankOrTheFreeCredits) {
    OpenStore(0, 0);
    Click("BtnExchange");
    Click("CASHTOGOLD");
    ASSERT_TRUE(Active("OutOfCashWindow"));
    Click("BtnAddMoreOutOfCash");
    EXPECT_FALSE(Active("OutOfCashWindow"));
    EXPECT_FALSE(Active("CurrencyExchang"));
    EXPECT_TRUE(Active("BankTab"));
    EXPECT_FALSE(Active("WeaponsTab"));

    Click("BankExchange");
    Click("CASHTOGOLD");
    Click("BtnFreeOutOfCash");
    EXPECT_FALSE(Active("OutOfCashWindow"));
    EXPECT_TRUE(Active("FreeCashWindow"));

    // "close" leaves this window up, while "FREEGOLD" swaps it for the gift panel.
    auto& outOfGold = Get<OutOfCurrency>("OutOfGoldhWindow");
    Object("OutOfGoldhWindow").SetActive(true);
    outOfGold.OnClick("close");
    EXPECT_TRUE(Active("OutOfGoldhWindow"));
    outOfGold.OnClick("FREEGOLD");
    EXPECT_FALSE(Active("OutOfGoldhWindow"));
    EXPECT_TRUE(Active("FreeGoldWindow"));
}

}  // namespace
