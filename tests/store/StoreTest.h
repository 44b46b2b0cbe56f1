// The real store scene on a fresh save, with a helper to give the player money before it opens.
#pragma once

#include <string>
#include <vector>

#include "SaveChanges.h"
#include "menus/ScreenTest.h"
#include "scenes/GameScenes.h"

// One action of the store: the presses that lead to it, the press that makes it, and the entries of
// the save it changes for a player with 2000 cash and 1000 gold.
struct StoreAction {
    const char* what;
    std::vector<const char*> way;
    const char* act;
    SaveEntries changes;
};

// Every kind of store action, once each.
inline const std::vector<StoreAction>& StoreActions() {
    static const std::vector<StoreAction> actions{
        {"buy the Shotgun", {"WeaponsTab/NEXT", "WeaponsTab/NEXT"}, "WeaponsTab/BUY", {{"gold", "900"}, {"isBought_3", "1"}, {"ammo_3", "7"}}},
        {"buy a grenade", {"Buttons_1"}, "GrenadeTab/BUY", {{"gold", "985"}, {"isBought_10", "1"}, {"ammo_10", "1"}}},
        {"M1911 ammunition", {"WeaponsTab/NEXT"}, "WeaponsTab/ADD", {{"cash", "1900"}, {"ammo_2", "130"}}},
        {"armor", {"Buttons_3"}, "SupplyTab/BUY", {{"gold", "900"}, {"armor", "1"}}},
        {"a health kit", {"Buttons_3"}, "SupplyTab/ADD", {{"cash", "1850"}, {"health", "1"}}},
        {"cash to gold", {"BtnExchange"}, "CASHTOGOLD", {{"cash", "1900"}, {"gold", "1001"}}},
        {"gold to cash", {"BtnExchange"}, "GOLDTOCASH", {{"cash", "2100"}, {"gold", "999"}}},
        {"free cash", {"BtnFreeCash"}, "WatchFreeCash", {{"cash", "2500"}}},
        {"free gold", {"BtnFreeGold"}, "WatchFreeGold", {{"gold", "1005"}}},
    };
    return actions;
}

class StoreTest : public ScreenTest {
protected:
    // Opens the store with the balances given; the profile is seeded first, as the menu would have.
    void OpenStore(int32_t cash = 0, int32_t gold = 0) {
        User().Cash(cash);
        User().Gold(gold);
        Load("Store", BuildStoreScene);
    }

    void Make(const StoreAction& action) {
        for (const char* click : action.way) Click(click);
        Click(action.act);
    }
};
