// A store action killed before any one of its writes to the save file leaves the payment and the item
// both in the file, or neither. The kill comes at a fixed point inside the store, not from a timer.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "StoreTest.h"
#include "platform/engine/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using Save = SaveEntries;

Save Read(const std::string& path) { return EntriesOf(*engine::OpenSqlitePrefStore(path)); }

class PurchaseAtomicityTest : public StoreTest {
protected:
    PurchaseAtomicityTest() {
        std::string pattern = (fs::temp_directory_path() / "ember-atomic-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~PurchaseAtomicityTest() override {
        engine::SetBeforeSaveWrite(nullptr);
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string SavePath() const { return (folder / "save.db").string(); }

    // A save of a player with 2000 cash and 1000 gold, closed as a finished run leaves it.
    void WritePristineSave() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(SavePath()));
        ProfileManager::ResetForNewProcess();
        User().Cash(2000);
        User().Gold(1000);
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
        fs::copy_file(SavePath(), Pristine(), fs::copy_options::overwrite_existing);
    }
    std::string Pristine() const { return (folder / "pristine.db").string(); }

    // Opens the store on a fresh copy of the pristine save and makes the clicks; the hook sees each write.
    void OpenAndClick(const std::vector<const char*>& clicks, std::function<void()> beforeWrite) {
        fs::copy_file(Pristine(), SavePath(), fs::copy_options::overwrite_existing);
        engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(SavePath()));
        ProfileManager::ResetForNewProcess();
        Load("Store", BuildStoreScene);
        engine::SetBeforeSaveWrite(std::move(beforeWrite));
        for (const char* click : clicks) Click(click);
        engine::SetBeforeSaveWrite(nullptr);
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
    }

    fs::path folder;
};

TEST_F(PurchaseAtomicityTest, KillBeforeAnyWriteOfAnActionKeepsBothOrNeither) {
    const struct {
        const char* what;
        std::vector<const char*> clicks;
        Save changes;
    } cases[] = {
        {"buy the Shotgun", {"WeaponsTab/NEXT", "WeaponsTab/NEXT", "WeaponsTab/BUY"},
         {{"gold", "900"}, {"isBought_3", "1"}, {"ammo_3", "7"}}},
        {"buy a grenade", {"Buttons_1", "GrenadeTab/BUY"}, {{"gold", "985"}, {"isBought_10", "1"}, {"ammo_10", "1"}}},
        {"M1911 ammunition", {"WeaponsTab/NEXT", "WeaponsTab/ADD"}, {{"cash", "1900"}, {"ammo_2", "130"}}},
        {"armor", {"Buttons_3", "SupplyTab/BUY"}, {{"gold", "900"}, {"armor", "1"}}},
        {"a health kit", {"Buttons_3", "SupplyTab/ADD"}, {{"cash", "1850"}, {"health", "1"}}},
        {"cash to gold", {"BtnExchange", "CASHTOGOLD"}, {{"cash", "1900"}, {"gold", "1001"}}},
        {"gold to cash", {"BtnExchange", "GOLDTOCASH"}, {{"cash", "2100"}, {"gold", "999"}}},
        {"free cash", {"BtnFreeCash", "WatchFreeCash"}, {{"cash", "2500"}}},
        {"free gold", {"BtnFreeGold", "WatchFreeGold"}, {{"gold", "1005"}}},
    };
    WritePristineSave();
    const Save before = Read(Pristine());
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        int writes = 0;
        OpenAndClick(entry.clicks, [&] { ++writes; });
        ASSERT_EQ(Changes(before, Read(SavePath())), entry.changes) << "the action itself is wrong";
        ASSERT_GT(writes, 1) << "the commit counts as a write too";

        for (int killAt = 1; killAt <= writes; ++killAt) {
            SCOPED_TRACE("killed before write " + std::to_string(killAt) + " of " + std::to_string(writes));
            const pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                int seen = 0;
                OpenAndClick(entry.clicks, [&] {
                    if (++seen == killAt) raise(SIGKILL);
                });
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not stopped at its write";
            const Save changes = Changes(before, Read(SavePath()));
            EXPECT_TRUE(changes.empty() || changes == entry.changes) << changes.size() << " of " << entry.changes.size()
                                                                     << " entries changed";
        }
    }
}

}  // namespace
