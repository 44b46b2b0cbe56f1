// The supply tab: armor for 100 gold, health kits for 150 cash.
#include "StoreTest.h"

namespace {

class SupplyTabTest : public StoreTest {};

// What the prices ask is one table (PriceThresholdTest); here, what a purchase shows.
TEST_F(SupplyTabTest, BoughtArmorIsShownAsPurchasedAndKitsAreCounted) {
    OpenStore(150, 100);
    Click("Buttons_3");
    EXPECT_TRUE(Active("SupplyTab/priceBox"));
    EXPECT_FALSE(Active("SupplyTab/purchasedBox"));
    EXPECT_EQ(Text("TxtMediCount"), "0 X");
    Click("SupplyTab/BUY");
    EXPECT_FALSE(Active("SupplyTab/priceBox"));
    EXPECT_TRUE(Active("SupplyTab/purchasedBox"));
    Click("SupplyTab/ADD");
    EXPECT_EQ(Text("TxtMediCount"), "1 X");
}

}  // namespace
