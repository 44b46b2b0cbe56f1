// Every purchase and exchange in the store: one short of the price is refused with the out-of-currency
// dialog and changes nothing; the exact price is accepted and leaves a balance of nothing.
#include <functional>

#include "StoreTest.h"
#include "data/NumberFormat.h"
#include "data/WeaponProfile.h"

namespace {

class PriceThresholdTest : public StoreTest {
public:
    // The table's steps press buttons on the test's behalf.
    using ScreenTest::Active;
    using ScreenTest::Click;
    using ScreenTest::User;
};

struct Purchase {
    const char* what;
    // Gold (true) or cash (false) pays, and how much is exactly enough.
    bool paidInGold;
    int32_t price;
    // Brings the purchase on screen, then the button that buys it.
    std::function<void(PriceThresholdTest&)> open;
    const char* button;
    // The entry the purchase changes, before and after.
    const char* key;
    const char* before;
    const char* after;
};

void ShowShotgun(PriceThresholdTest& test) {
    test.Click("WeaponsTab/NEXT");
    test.Click("WeaponsTab/NEXT");
}

void OpenExchange(PriceThresholdTest& test) { test.Click("BtnExchange"); }

TEST_F(PriceThresholdTest, OneShortIsRefusedAndTheExactPriceIsAccepted) {
    const Purchase purchases[] = {
        {"a weapon", true, 100, ShowShotgun, "WeaponsTab/BUY", "isBought_3", "0", "1"},
        {"ammunition", false, 150,
         [](auto& t) {
             t.User().WeaponProfile()[3].IsBought(true);
             ShowShotgun(t);
         },
         "WeaponsTab/ADD", "ammo_3", "7", "28"},
        {"armor", true, 100, [](auto& t) { t.Click("Buttons_3"); }, "SupplyTab/BUY", "armor", "0", "1"},
        {"a health kit", false, 150, [](auto& t) { t.Click("Buttons_3"); }, "SupplyTab/ADD", "health", "0", "1"},
        // Cash to gold needs a thousand in hand although it takes a hundred.
        {"cash to gold", false, 1000, OpenExchange, "CASHTOGOLD", "gold", "0", "1"},
        {"gold to cash", true, 1, OpenExchange, "GOLDTOCASH", "cash", "0", "100"},
    };
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.what);
        const char* refusal = p.paidInGold ? "OutOfGoldhWindow" : "OutOfCashWindow";
        const char* balance = p.paidInGold ? "gold" : "cash";
        const int32_t short1 = p.price - 1;
        OpenStore(p.paidInGold ? 0 : short1, p.paidInGold ? short1 : 0);
        p.open(*this);
        Click(p.button);
        EXPECT_TRUE(Active(refusal));
        EXPECT_EQ(Pref(balance), std::to_string(short1));
        EXPECT_EQ(Pref(p.key), p.before);

        Click(p.paidInGold ? "BtnCloseOutOfGold" : "BtnCloseOutOfCash");
        if (p.paidInGold) User().Gold(p.price);
        else User().Cash(p.price);
        Click(p.button);
        EXPECT_FALSE(Active(refusal));
        EXPECT_EQ(Pref(p.key), p.after);
        // Exchanges keep what the exchange leaves; purchases spend it all.
        const int32_t left = p.key == std::string("gold") ? p.price - 100 : 0;
        EXPECT_EQ(Pref(balance), std::to_string(left));
        EXPECT_EQ(Text(p.paidInGold ? "TxtGold" : "TxtCash"), FormatPadded(left, 6));
    }
}

}  // namespace
