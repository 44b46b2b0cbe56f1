// The soak: the bot plays 100 missions headless through the real scenes, and the program reports the
// process's memory after the first mission and every tenth, so a leak or an unbounded log shows as a
// rising column. Figures, never pass/fail.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "data/ProfileManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

namespace {

constexpr int kMissions = 100;
constexpr int kReportEvery = 10;
constexpr uint64_t kSeed = 7;
// The bot neither buys ammunition nor keeps up with the later missions, so the soak keeps it on the
// first missions with a full pistol: the same scenes, rules and log lines, a hundred times over.
constexpr int32_t kHighestMission = 2;
constexpr int32_t kPistol = 2;
constexpr int32_t kPistolRounds = 100;

// Resident memory of this process in KiB, from the kernel's own account.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ember-soak-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data());
    engine::Log::EchoToStderr(false);
    engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(folder + "/save.db"));

    CommandLine options;
    options.headless = true;
    options.dataDir = folder;
    options.autoplayMissions = kMissions;
    options.seed = kSeed;
    long first = 0;
    std::printf("| missions | resident memory (MiB) | against the first mission |\n|---|---|---|\n");
    const int status = RunAutoplay(options, [&](const int ended) {
        if (UserProfile* user = ProfileManager::userProfile.get(); user && user->SelectedMission() > kHighestMission) {
            user->SelectedMission(1);
        }
        if (UserProfile* user = ProfileManager::userProfile.get()) user->WeaponProfile()[kPistol].Ammo(kPistolRounds);
        if (ended != 1 && ended % kReportEvery != 0) return;
        const long now = ResidentKiB();
        if (ended == 1) first = now;
        std::printf("| %d | %.1f | %+.1f%% |\n", ended, now / 1024.0, first > 0 ? 100.0 * (now - first) / first : 0.0);
    });
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
