// The one place that seeds the player's data on the first run and loads it on every later one.
#include "data/ProfileManager.h"

std::unique_ptr<Settings> ProfileManager::setttings;
std::unique_ptr<UserProfile> ProfileManager::userProfile;

void ProfileManager::init() {
    if (setttings && userProfile) {
        return;
    }
    setttings = std::make_unique<Settings>();
    userProfile = std::make_unique<UserProfile>();
    if (Profile::isFirstTime()) {
        setttings->saveDefaultValue();
        userProfile->saveDefaultValue();
        // Cleared only after both records are flushed, so a run stopped mid-seeding seeds again.
        Profile::saveFirstTime(false);
    } else {
        setttings->load();
        userProfile->load();
    }
}

void ProfileManager::ResetForNewProcess() {
    setttings.reset();
    userProfile.reset();
}
