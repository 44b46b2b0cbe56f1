// Holds the player's two records for the whole process and decides between seeding and loading them.
#pragma once

#include <memory>

#include "data/Settings.h"
#include "data/UserProfile.h"

class ProfileManager {
public:
    // Empty until the first init; then the only in-memory copy of the player's data.
    static std::unique_ptr<Settings> setttings;
    static std::unique_ptr<UserProfile> userProfile;

    // Seeds the store on the first run, loads it on later runs; returns at once once both records exist.
    static void init();

    // Forgets both records, as a new process would start; for tests and the automation driver.
    static void ResetForNewProcess();
};
