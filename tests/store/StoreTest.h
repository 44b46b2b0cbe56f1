// The real store scene on a fresh save, with a helper to give the player money before it opens.
#pragma once

#include "menus/ScreenTest.h"
#include "scenes/GameScenes.h"

class StoreTest : public ScreenTest {
protected:
    // Opens the store with the balances given; the profile is seeded first, as the menu would have.
    void OpenStore(int32_t cash = 0, int32_t gold = 0) {
        User().Cash(cash);
        User().Gold(gold);
        Load("Store", BuildStoreScene);
    }
};
