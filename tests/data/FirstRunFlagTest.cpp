// The first-run flag decides between seeding and loading: a damaged flag must never wipe saved progress,
// and a first run cut short must seed again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/ProfileManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// Runs the game's records on a real SQLite save in a temporary folder and imitates damage by
// editing its rows directly. Start opens the save, forgets the loaded records and calls init,
// while Sql uses a connection of its own. A damaged flag leads to loading when the save holds
// progress and to seeding when it holds nothing else, with one log line either way.
class FirstRunFlagTest : public testing::Test {
protected:
    FirstRunFlagTest() {
        // mkdtemp replaces the six X characters in place, so it needs a string it can modify.
        std::string pattern = (fs::temp_directory_path() / "ember-flag-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        engine::Log::EchoToStderr(false);
        engine::Log::Clear();
    }
    ~FirstRunFlagTest() override {
        // Takes the save out of use before its folder is deleted.
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
        // The overload with an error code does not throw, which matters because an exception
        // leaving a destructor ends the process.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        engine::Log::EchoToStderr(true);
    }

    std::string Save() const { return (folder / "save.db").string(); }

    void Sql(const std::string& statements) {
        sqlite3* db = nullptr;
        sqlite3_open(Save().c_str(), &db);
        sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Starts the game's records on the save, as a new process would.
    UserProfile& Start() {
        // The store has to be in place before init, which reads the flag and the records through
        // it.
        engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(Save()));
        ProfileManager::ResetForNewProcess();
        ProfileManager::init();
        return *ProfileManager::userProfile;
    }

    fs::path folder;
};

TEST_F(FirstRunFlagTest, DamagedFlagBesideProgressLoadsItLogsOnceAndWritesTheFlagAgain) {
    const struct {
        const char* name;
        // The values are key, kind, text and integer, where kind 0 marks text and 1 an integer.
        // 8589934593 is 2^33 + 1, so cutting it to 32 bits would give 1, which means a first run
        // and would wipe the progress.
        const char* flagRow;
    } cases[] = {
        {"text 0", "('isFirstTime', 0, '0', NULL)"},
        {"integer past 32 bits", "('isFirstTime', 1, NULL, 8589934593)"},
        {"unknown kind", "('isFirstTime', 7, NULL, 0)"},
        {"integer entry holding text", "('isFirstTime', 1, NULL, 'zero')"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            UserProfile& user = Start();
            // Neither this balance nor the purchase below is a seeded default, so both would
            // vanish if the damaged flag caused seeding.
            user.Cash(123456);
            user.WeaponProfile()[3].IsBought(true);
        }
        // Detaches the game from the save before another connection edits it.
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        Sql(std::string("DELETE FROM prefs WHERE key = 'isFirstTime'; INSERT INTO prefs VALUES ") + entry.flagRow);
        engine::Log::Clear();

        const UserProfile& user = Start();
        EXPECT_EQ(user.Cash(), 123456);
        EXPECT_TRUE(user.WeaponProfile()[3].IsBought());
        ASSERT_EQ(engine::Log::Lines().size(), 1u) << "one line about the flag, from one layer";
        EXPECT_EQ(engine::Log::Lines().front().text,
                  "The first-run flag \"isFirstTime\" is damaged; loaded the saved progress and wrote the flag again");
        // The fallback of -1 tells a missing flag from a stored 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("isFirstTime", -1), 0) << "the flag is written back";
    }
}

TEST_F(FirstRunFlagTest, DamagedFlagOnAnOtherwiseEmptySaveStillSeeds) {
    // Builds the table by hand with the flag as its only row, so there is no progress to protect.
    Sql("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text_value TEXT, int_value INTEGER)"
        " WITHOUT ROWID; INSERT INTO prefs VALUES ('isFirstTime', 0, 'junk', NULL)");
    engine::Log::Clear();
    const UserProfile& user = Start();
    EXPECT_EQ(user.SelectedMission(), 1);
    EXPECT_TRUE(user.WeaponProfile()[2].IsBought());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isFirstTime", -1), 0);
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines().front().text.find("starting as a first run"), std::string::npos);
}

TEST_F(FirstRunFlagTest, RunStoppedBetweenTheSeededRecordsSeedsAgain) {
    // The settings record was seeded and flushed, then the process died before the user record.
    {
        engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(Save()));
        // Only the settings are seeded and no flag is written. The 55 stands for a leftover that
        // the repeated seeding has to overwrite with 0.
        Settings settings;
        settings.saveDefaultValue();
        engine::PlayerPrefs::SetString("cash", "55");
    }
    const UserProfile& user = Start();
    EXPECT_EQ(user.Cash(), 0) << "seeding ran again";
    EXPECT_EQ(user.SelectedMission(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isFirstTime", -1), 0);
}

}  // namespace
