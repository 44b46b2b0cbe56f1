// A store action is all or nothing: killed before any one of its writes to the save file, the payment
// and the item are both in the file or neither; refused by the file, neither is in memory or on the
// screen either, the player reads why, and the same action goes through once the save takes writes.
// The kills and refusals come at a fixed point inside the store, not from a timer or the disk.
#include <filesystem>

#include "StoreTest.h"
#include "platform/engine/PrefStore.h"
#include "store/StorePurchase.h"

namespace {

namespace fs = std::filesystem;

class PurchaseAtomicityTest : public StoreTest {
protected:
    PurchaseAtomicityTest() {
        std::string pattern = (fs::temp_directory_path() / "ember-atomic-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        WritePristineSave();
    }
    ~PurchaseAtomicityTest() override {
        engine::SetBeforeSaveWrite(nullptr);
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string SavePath() const { return (folder / "save.db").string(); }
    std::string Pristine() const { return (folder / "pristine.db").string(); }

    // A save of a player with 2000 cash and 1000 gold, closed as a finished run leaves it.
    void WritePristineSave() {
        engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(SavePath()));
        ProfileManager::ResetForNewProcess();
        User().Cash(2000);
        User().Gold(1000);
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
        fs::copy_file(SavePath(), Pristine(), fs::copy_options::overwrite_existing);
        pristine = EntriesOfFile(Pristine());
    }

    // The store open on a fresh copy of the pristine save.
    void OpenOnPristineSave() {
        // Closing the last store folds its log into the file, so no log outlives the copy below.
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        fs::copy_file(Pristine(), SavePath(), fs::copy_options::overwrite_existing);
        engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(SavePath()));
        ProfileManager::ResetForNewProcess();
        Load("Store", BuildStoreScene);
    }

    SaveEntries FileChanges() const { return Changes(pristine, EntriesOfFile(SavePath())); }

    fs::path folder;
    SaveEntries pristine;
};

TEST_F(PurchaseAtomicityTest, KillBeforeAnyWriteOfAnActionKeepsBothOrNeither) {
    for (const StoreAction& action : StoreActions()) {
        SCOPED_TRACE(action.what);
        const auto act = [&](std::function<bool()> beforeWrite) {
            OpenOnPristineSave();
            engine::SetBeforeSaveWrite(std::move(beforeWrite));
            Make(action);
            engine::SetBeforeSaveWrite(nullptr);
            engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        };
        ExpectAllOrNothingAtEveryKill(act, [&] { return FileChanges(); }, action.changes);
    }
}

TEST_F(PurchaseAtomicityTest, ActionTheSaveRefusesIsNeitherKeptNorShownAndGoesThroughOnceTheSaveIsBack) {
    for (const StoreAction& action : StoreActions()) {
        SCOPED_TRACE(action.what);
        OpenOnPristineSave();
        engine::SetBeforeSaveWrite([] { return false; });
        Make(action);

        EXPECT_TRUE(FileChanges().empty()) << "the file took part of it";
        EXPECT_TRUE(Changes(pristine, EntriesOf(engine::PlayerPrefs::Store())).empty()) << "the store kept it in memory";
        EXPECT_EQ(User().Cash(), 2000);
        EXPECT_EQ(User().Gold(), 1000);
        EXPECT_FALSE(User().Armor());
        EXPECT_EQ(User().Health(), 0);
        EXPECT_FALSE(User().WeaponProfile()[3].IsBought());
        EXPECT_EQ(Text("TxtCash"), "002000");
        EXPECT_EQ(Text("TxtGold"), "001000");
        EXPECT_TRUE(Active("NotSavedWindow"));
        const std::string message = Text("NotSavedWindow/TxtMessage");
        const bool named = message == std::string(StorePurchase::kPurchaseRefused) + ": the disk is full." ||
                           message == std::string(StorePurchase::kExchangeRefused) + ": the disk is full." ||
                           message == std::string(StorePurchase::kGiftRefused) + ": the disk is full.";
        EXPECT_TRUE(named) << message;
        EXPECT_FALSE(Active("FreeCashWindow/AlertWindow")) << "a refused gift is not announced";
        EXPECT_EQ(engine::PlayerPrefs::State().cannotSave, "the disk is full");

        engine::SetBeforeSaveWrite(nullptr);
        Click("BtnCloseNotSaved");
        // A refused gift closed its panel; everything else waits where the player was.
        if (!Active(action.act)) {
            for (const char* click : action.way) Click(click);
        }
        Click(action.act);
        EXPECT_EQ(FileChanges(), action.changes);
        EXPECT_FALSE(Active("NotSavedWindow"));
        EXPECT_EQ(engine::PlayerPrefs::State().cannotSave, "");
    }
}

// Shown per tab: the item the save refused still shows its price, and shows as bought once it is saved.
TEST_F(PurchaseAtomicityTest, RefusedItemStillShowsItsPrice) {
    const struct {
        const char* what;
        std::vector<const char*> way;
        const char* act;
        const char* priceBox;
        const char* boughtBox;
    } cases[] = {
        {"a weapon", {"WeaponsTab/NEXT", "WeaponsTab/NEXT"}, "WeaponsTab/BUY", "WeaponsTab/priceBox", "WeaponsTab/ammoBox"},
        {"armor", {"Buttons_3"}, "SupplyTab/BUY", "SupplyTab/priceBox", "SupplyTab/purchasedBox"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        OpenOnPristineSave();
        for (const char* click : entry.way) Click(click);
        engine::SetBeforeSaveWrite([] { return false; });
        Click(entry.act);
        EXPECT_TRUE(Active(entry.priceBox));
        EXPECT_FALSE(Active(entry.boughtBox));
        engine::SetBeforeSaveWrite(nullptr);
        Click("BtnCloseNotSaved");
        Click(entry.act);
        EXPECT_FALSE(Active(entry.priceBox));
        EXPECT_TRUE(Active(entry.boughtBox));
    }
}

}  // namespace
