// Seeding on the first run, loading on later runs, and one pair of records per process.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "PrefsFixture.h"
#include "data/ProfileManager.h"

namespace {

namespace fs = std::filesystem;

// Uses the counting store to show when init seeds, loads or leaves things alone. With both records
// present it does nothing; otherwise the stored flag decides between seeding and loading.
// ResetForNewProcess drops the records but keeps the store, which imitates a restart, and the last
// test uses a real child process and a save file instead.
class ProfileManagerTest : public PrefsTest {};

TEST_F(ProfileManagerTest, FirstRunSeedsBothRecordsAndClearsTheFlagLast) {
    ProfileManager::init();

    ASSERT_TRUE(ProfileManager::setttings && ProfileManager::userProfile);
    EXPECT_TRUE(ProfileManager::setttings->SoundIsOn());
    EXPECT_TRUE(ProfileManager::setttings->MusicIsOn());
    EXPECT_EQ(Text("sound"), "1");
    EXPECT_EQ(Text("music"), "1");
    EXPECT_EQ(store->GetInt("isFirstTime", -1), 0);
    EXPECT_EQ(Text("selectedMission"), "1");
    EXPECT_EQ(Text("ammo_2"), "100");
    // Two switches, five look and view settings, eleven user keys, thirty weapon keys and the flag.
    EXPECT_EQ(store->Entries().size(), 49u);
    EXPECT_EQ(store->flushes, 3) << "settings, user record, first-run flag";
    EXPECT_EQ(LogCount(), 0u);
}

TEST_F(ProfileManagerTest, LaterInitInTheSameProcessKeepsTheRecordsAndWritesNothing) {
    ProfileManager::init();
    const Settings* const settings = ProfileManager::setttings.get();
    const UserProfile* const user = ProfileManager::userProfile.get();
    ProfileManager::userProfile->Cash(30);
    // Taken after the cash change, because that setter writes to the store itself.
    const int writes = store->writes;

    ProfileManager::init();
    ProfileManager::init();
    EXPECT_EQ(ProfileManager::setttings.get(), settings);
    EXPECT_EQ(ProfileManager::userProfile.get(), user);
    EXPECT_EQ(ProfileManager::userProfile->Cash(), 30);
    EXPECT_EQ(store->writes, writes);
}

TEST_F(ProfileManagerTest, LaterRunLoadsWhatIsStoredWithoutReseeding) {
    ProfileManager::init();
    ProfileManager::userProfile->Cash(500);
    ProfileManager::userProfile->WeaponProfile()[3].IsBought(true);
    ProfileManager::setttings->MusicIsOn(false);
    // Removes the entry behind the record's back, so the next load finds no sound switch at all.
    store->DeleteKey("sound");
    ProfileManager::ResetForNewProcess();
    // Counted after the set-up, since the deletion above also counts as a write.
    const int writes = store->writes;

    ProfileManager::init();
    EXPECT_EQ(ProfileManager::userProfile->Cash(), 500);
    EXPECT_TRUE(ProfileManager::userProfile->WeaponProfile()[3].IsBought());
    // The test never sets this ammo, so the 7 comes from the seeding in the first init and was
    // read back.
    EXPECT_EQ(ProfileManager::userProfile->WeaponProfile()[3].Ammo(), 7);
    EXPECT_FALSE(ProfileManager::setttings->MusicIsOn());
    EXPECT_FALSE(ProfileManager::setttings->SoundIsOn()) << "a removed switch reads off, it is not re-seeded";
    EXPECT_EQ(store->writes, writes);
    // Still the three flushes of the first run: neither the setters nor the later load add one.
    EXPECT_EQ(store->flushes, 3);
}

TEST_F(ProfileManagerTest, SeededStoreWithDamagedEntriesLoadsTheFallbacks) {
    // A stored 0 makes init load, so the damaged entries are read instead of being overwritten by
    // seeds.
    store->SetInt("isFirstTime", 0);
    store->SetString("cash", "lots");
    store->SetString("armor", "yes");
    store->SetString("isBought_2", "True");

    ProfileManager::init();
    const UserProfile& user = *ProfileManager::userProfile;
    EXPECT_EQ(user.Cash(), 0);
    EXPECT_FALSE(user.Armor());
    EXPECT_FALSE(user.WeaponProfile()[2].IsBought());
    EXPECT_EQ(user.SelectedMission(), 0) << "missing entries are not replaced by seeded defaults";
    EXPECT_EQ(user.P_Name(), "");
    EXPECT_FALSE(ProfileManager::setttings->SoundIsOn());
    // The two lines come from "yes" and "True". The unreadable cash gives 0 without a line, and
    // missing entries are silent too.
    EXPECT_EQ(LogCount(), 2u) << "one line for each unreadable bool";
    EXPECT_EQ(Text("cash"), "lots");
}

TEST_F(ProfileManagerTest, OneMissingRecordReplacesBoth) {
    ProfileManager::init();
    ProfileManager::setttings->SoundIsOn(false);
    ProfileManager::userProfile.reset();

    ProfileManager::init();
    ASSERT_TRUE(ProfileManager::userProfile);
    // The flag is already 0, so init loads; seeding would have turned the sound on again.
    EXPECT_FALSE(ProfileManager::setttings->SoundIsOn()) << "reloaded from the store";
}

// A switch changed in play is never flushed; the save file alone must keep it through a crash.
TEST_F(ProfileManagerTest, UnflushedChangeSurvivesAKilledProcessOnTheSaveFile) {
    std::string pattern = (fs::temp_directory_path() / "ember-profile-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const std::string path = (folder / "save.db").string();

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child opens the save itself, and the parent does so only after the child is dead,
        // because an SQLite connection must not be carried across a fork.
        engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(path));
        ProfileManager::init();
        ProfileManager::setttings->MusicIsOn(false);
        ProfileManager::userProfile->Gold(12);
        // SIGKILL cannot be caught, so no destructor, flush or orderly close runs. Whatever the
        // parent reads later had already reached the file.
        raise(SIGKILL);
        // Reached only if the signal could not be raised; it keeps the child from going on with
        // the parent's tests.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the child died by a signal and did not leave through _exit.
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(path));
    ProfileManager::init();
    EXPECT_FALSE(ProfileManager::setttings->MusicIsOn());
    EXPECT_TRUE(ProfileManager::setttings->SoundIsOn());
    EXPECT_EQ(ProfileManager::userProfile->Gold(), 12);
    EXPECT_EQ(LogCount(), 0u);

    engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
