// The supply tab: armor for 100 gold, health kits for 150 cash.
#include "StoreTest.h"

namespace {

class SupplyTabTest : public StoreTest {};

TEST_F(SupplyTabTest, ArmorNeedsAHundredGoldAndIsThenShownAsPurchased) {
    OpenStore(0, 99);
    Click("Buttons_3");
    EXPECT_TRUE(Active("SupplyTab/priceBox"));
    EXPECT_FALSE(Active("SupplyTab/purchasedBox"));
    Click("SupplyTab/BUY");
    EXPECT_TRUE(Active("OutOfGoldhWindow"));
    EXPECT_EQ(Pref("armor"), "0");
    EXPECT_EQ(Pref("gold"), "99");
    EXPECT_TRUE(Active("SupplyTab/priceBox"));

    Click("BtnCloseOutOfGold");
    User().Gold(100);
    Click("SupplyTab/BUY");
    EXPECT_EQ(Pref("armor"), "1");
    EXPECT_EQ(Pref("gold"), "0");
    EXPECT_FALSE(Active("SupplyTab/priceBox"));
    EXPECT_TRUE(Active("SupplyTab/purchasedBox"));
}

TEST_F(SupplyTabTest, HealthKitsNeedAHundredAndFiftyCash) {
    OpenStore(149, 0);
    Click("Buttons_3");
    Click("SupplyTab/ADD");
    EXPECT_TRUE(Active("OutOfCashWindow"));
    EXPECT_EQ(Pref("health"), "0");
    EXPECT_EQ(Text("TxtMediCount"), "0 X");

    Click("BtnCloseOutOfCash");
    User().Cash(150);
    Click("SupplyTab/ADD");
    EXPECT_FALSE(Active("OutOfCashWindow"));
    EXPECT_EQ(Pref("health"), "1");
    EXPECT_EQ(Pref("cash"), "0");
    EXPECT_EQ(Text("TxtMediCount"), "1 X");
}

}  // namespace
