// Each purchase, exchange and gift writes exactly its own entries of the save, and nothing else.
#include <map>

#include "StoreTest.h"

namespace {

using Save = SaveEntries;

Save Snapshot() { return EntriesOf(engine::PlayerPrefs::Store()); }

class SaveContentsTest : public StoreTest {};

TEST_F(SaveContentsTest, EachStoreActionWritesOnlyItsEntries) {
    const struct {
        const char* what;
        std::vector<const char*> clicks;
        Save changes;
    } cases[] = {
        {"buy the Shotgun", {"WeaponsTab/NEXT", "WeaponsTab/NEXT", "WeaponsTab/BUY"},
         {{"gold", "900"}, {"isBought_3", "1"}, {"ammo_3", "7"}}},
        {"M1911 ammunition", {"WeaponsTab/NEXT", "WeaponsTab/ADD"}, {{"cash", "1900"}, {"ammo_2", "130"}}},
        {"armor", {"Buttons_3", "SupplyTab/BUY"}, {{"gold", "900"}, {"armor", "1"}}},
        {"a health kit", {"Buttons_3", "SupplyTab/ADD"}, {{"cash", "1850"}, {"health", "1"}}},
        {"cash to gold", {"BtnExchange", "CASHTOGOLD"}, {{"cash", "1900"}, {"gold", "1001"}}},
        {"gold to cash", {"BtnExchange", "GOLDTOCASH"}, {{"cash", "2100"}, {"gold", "999"}}},
        {"free cash", {"BtnFreeCash", "WatchFreeCash"}, {{"cash", "2500"}}},
        {"free gold", {"BtnFreeGold", "WatchFreeGold"}, {{"gold", "1005"}}},
        {"a refused purchase", {"WeaponsTab/PREV", "WeaponsTab/PREV", "WeaponsTab/PREV", "WeaponsTab/PREV", "WeaponsTab/BUY"}, {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
        OpenStore(2000, 1000);
        const Save before = Snapshot();
        for (const char* click : entry.clicks) Click(click);
        EXPECT_EQ(Changes(before, Snapshot()), entry.changes);
    }
}

}  // namespace
