// A write the save refuses while the game runs is logged and shown on screen in words, and the game
// goes on; once the save takes writes again the strip goes and the file catches up.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/ScriptDriver.h"
#include "data/ProfileManager.h"
#include "menus/SaveWarning.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

namespace {

namespace fs = std::filesystem;

class SaveWarningTest : public testing::Test {
protected:
    SaveWarningTest() {
        std::string pattern = (fs::temp_directory_path() / "ember-warning-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        engine::Log::EchoToStderr(false);
        engine::Log::Clear();
        ProfileManager::ResetForNewProcess();
    }
    ~SaveWarningTest() override {
        // A memory store takes the place of the SQLite one before the folder holding its file is
        // removed, so later tests do not write to a deleted save.
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        engine::Log::EchoToStderr(true);
    }

    // Feeds the script to the driver and keeps what it wrote to stderr, so that a failed
    // expectation can print the reason. Each run replaces the errors of the one before; a status
    // of 0 means the script passed.
    int Run(ScriptDriver& driver, const std::string& script) {
        std::istringstream in(script);
        testing::internal::CaptureStderr();
        const int status = driver.Run(in, "warning.efs");
        errors = testing::internal::GetCapturedStderr();
        return status;
    }

    std::string Save() const { return (folder / "save.db").string(); }

    fs::path folder;
    std::string errors;
};

TEST_F(SaveWarningTest, LockHeldPastTheTimeoutRefusesThePurchaseInWordsAndTheNextOneGoesThrough) {
    engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(Save()));
    ScriptDriver driver{CommandLine{}};
    // The starting point is 1000 gold, 500 cash and no warning on screen. It also shows that the
    // save takes writes before the lock is held.
    ASSERT_EQ(Run(driver, "set prefint isFirstTime 0\nset pref gold 1000\nset pref cash 500\nstart Store\nframes 2\nexpect inactive SaveWarning\n"), 0)
        << errors;

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Save().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write. Until
    // the COMMIT below, this second connection makes the game's own writes fail as busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // A refused purchase must leave no trace: the price is still on show, the gold stays at 1000
    // on screen and in the preferences, and no armor entry exists. The strip and the window each
    // give the reason in words.
    EXPECT_EQ(Run(driver, "click Buttons_3\nclick SupplyTab/BUY\nframes 1\nexpect active SaveWarning\n"
                          "expect text SaveWarning/TxtSaveWarning Progress cannot be saved right now: another program is using the save file.\n"
                          "expect active NotSavedWindow\n"
                          "expect text NotSavedWindow/TxtMessage The purchase did not go through and nothing was paid: "
                          "another program is using the save file.\n"
                          "expect active SupplyTab/priceBox\nexpect text TxtGold 001000\nexpect pref gold 1000\nexpect nopref armor\n"),
              0)
        << errors;
    // The refusal is logged once, with SQLite's own message in brackets after the plain wording.
    EXPECT_EQ(engine::Log::Count("Progress cannot be saved to \"" + Save() +
                                 "\": another program is using the save file (database is locked)"),
              1);

    // Ending the transaction releases the lock, so the same click can now go through. The armor
    // costs 100 gold, and 1000 - 100 = 900 is shown padded to six digits as 000900.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Run(driver, "click BtnCloseNotSaved\nclick SupplyTab/BUY\nframes 1\nexpect inactive SaveWarning\n"
                          "expect inactive NotSavedWindow\nexpect active SupplyTab/purchasedBox\nexpect text TxtGold 000900\n"),
              0)
        << errors;
    // Opens the file through a separate store, so the values come from the disk and not from what
    // the running game holds in memory.
    const auto reopened = engine::OpenSqlitePrefStore(Save());
    EXPECT_EQ(reopened->GetString("gold", ""), "900");
    EXPECT_EQ(reopened->GetString("armor", ""), "1");
}

TEST_F(SaveWarningTest, SaysWhyInWordsAndWhetherAnythingWasRead) {
    EXPECT_EQ(SaveWarning::Message({true, ""}), "");
    // The third value is left out here and the message ends after the reason; setting it to true,
    // as in the next case, adds the sentence about unsaved changes.
    EXPECT_EQ(SaveWarning::Message({true, "the disk is full"}), "Progress cannot be saved right now: the disk is full.");
    EXPECT_EQ(SaveWarning::Message({true, "the disk is full", true}),
              "Progress cannot be saved right now: the disk is full. The latest changes are not saved yet.");
    // A false first value changes the wording from a passing trouble to a lasting one: "right now"
    // goes, and the player is told that nothing will be kept.
    EXPECT_EQ(SaveWarning::Message({false, "the save file's place is taken by a pipe"}),
              "Progress cannot be saved: the save file's place is taken by a pipe. Nothing of this game will be kept.");
}

}  // namespace
