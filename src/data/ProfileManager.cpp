// The one place that seeds the player's data on the first run and loads it on every later one.
#include "data/ProfileManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

std::unique_ptr<Settings> ProfileManager::setttings;
std::unique_ptr<UserProfile> ProfileManager::userProfile;

void ProfileManager::init() {
    if (setttings && userProfile) {
        return;
    }
    setttings = std::make_unique<Settings>();
    userProfile = std::make_unique<UserProfile>();
    // A damaged flag beside saved progress is no first run: seeding would wipe what the player earned.
    // Either way this is the one line about the flag.
    engine::PlayerPrefs::Store().QuietAboutOddValue(Profile::FIRST_TIME_TAG);
    const bool flagIsDamaged = Profile::firstTimeFlagIsDamaged();
    const bool damagedFlag = flagIsDamaged && Profile::hasSavedProgress();
    if (flagIsDamaged && !damagedFlag) {
        engine::Log::Line("The first-run flag \"" + std::string(Profile::FIRST_TIME_TAG) +
                          "\" is damaged on a save with nothing else in it; starting as a first run");
    }
    if (Profile::isFirstTime() && !damagedFlag) {
        setttings->saveDefaultValue();
        userProfile->saveDefaultValue();
        // Cleared only after both records are flushed, so a run stopped mid-seeding seeds again.
        Profile::saveFirstTime(false);
    } else {
        setttings->load();
        userProfile->load();
        if (damagedFlag) {
            engine::Log::Line("The first-run flag \"" + std::string(Profile::FIRST_TIME_TAG) +
                              "\" is damaged; loaded the saved progress and wrote the flag again");
            Profile::saveFirstTime(false);
        }
    }
}

void ProfileManager::ResetForNewProcess() {
    setttings.reset();
    userProfile.reset();
}
