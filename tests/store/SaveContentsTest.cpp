// Each purchase, exchange and gift writes exactly its own entries of the save, and nothing else.
#include "StoreTest.h"

namespace {

class SaveContentsTest : public StoreTest {};

TEST_F(SaveContentsTest, EachStoreActionWritesOnlyItsEntries) {
    std::vector<StoreAction> actions = StoreActions();
    actions.push_back({"a purchase the gold does not cover", {"WeaponsTab/PREV", "WeaponsTab/PREV", "WeaponsTab/PREV", "WeaponsTab/PREV"},
                       "WeaponsTab/BUY", {}});
    for (const StoreAction& action : actions) {
        SCOPED_TRACE(action.what);
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
        OpenStore(2000, 1000);
        const SaveEntries before = EntriesOf(engine::PlayerPrefs::Store());
        Make(action);
        EXPECT_EQ(Changes(before, EntriesOf(engine::PlayerPrefs::Store())), action.changes);
    }
}

}  // namespace
