// What the save's write paths cost beside bare SQLite doing the same work in the same run: a shot's
// ammunition (kept through a kill, no sync), a purchase and a level payout (one transaction each,
// synced to the disk before they count as done).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/ProfileManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/PrefTransaction.h"

namespace {

namespace fs = std::filesystem;

// A save on the disk the game would use: a memory file system would make every sync free.
class SaveFolder {
public:
    SaveFolder() {
        std::string pattern = (fs::temp_directory_path() / "ember-writes-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~SaveFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    std::string Save() const { return (path_ / "save.db").string(); }

private:
    fs::path path_;
};

// The player's records on a seeded save in the folder, for as long as it lives.
class SeededGame {
public:
    explicit SeededGame(const SaveFolder& folder) {
        engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(folder.Save()));
        ProfileManager::ResetForNewProcess();
        ProfileManager::init();
    }
    ~SeededGame() {
        ProfileManager::ResetForNewProcess();
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
    }
    SeededGame(const SeededGame&) = delete;
    SeededGame& operator=(const SeededGame&) = delete;

    UserProfile& User() { return *ProfileManager::userProfile; }
};

// The same file opened by hand, with the prepared upsert the store itself uses.
class BareSave {
public:
    BareSave(const SaveFolder& folder, const char* synchronous) {
        { const SeededGame seeded(folder); }
        sqlite3_open(folder.Save().c_str(), &db_);
        const std::string pragmas = std::string("PRAGMA journal_mode = WAL; PRAGMA synchronous = ") + synchronous;
        sqlite3_exec(db_, pragmas.c_str(), nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs (key, kind, text_value, int_value) VALUES (?1, 0, ?2, NULL) "
                           "ON CONFLICT (key) DO UPDATE SET kind = 0, text_value = excluded.text_value, int_value = NULL",
                           -1, &upsert_, nullptr);
    }
    ~BareSave() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    BareSave(const BareSave&) = delete;
    BareSave& operator=(const BareSave&) = delete;

    bool Write(const char* key, const int value) {
        const std::string text = std::to_string(value);
        sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        return done;
    }
    bool Execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    const char* Error() const { return sqlite3_errmsg(db_); }

    // Several writes as one transaction, as a purchase or a payout is.
    bool Change(const std::vector<const char*>& keys, const int value) {
        if (!Execute("BEGIN IMMEDIATE")) return false;
        for (const char* key : keys) {
            if (!Write(key, value)) return false;
        }
        return Execute("COMMIT");
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

const std::vector<const char*> kPurchaseKeys{"ammo_2", "cash"};
const std::vector<const char*> kPayoutKeys{"cash", "gold", "star", "selectedMission"};

// A shot: the weapon's ammunition written on its own, kept through a kill of the game.
void BM_StoreShotAmmo(benchmark::State& state) {
    const SaveFolder folder;
    SeededGame game(folder);
    ::WeaponProfile& pistol = game.User().WeaponProfile()[2];
    int32_t rounds = 0;
    for (auto _ : state) pistol.Ammo(++rounds);
}
BENCHMARK(BM_StoreShotAmmo);

void BM_BareShotAmmo(benchmark::State& state) {
    const SaveFolder folder;
    BareSave bare(folder, "NORMAL");
    int rounds = 0;
    for (auto _ : state) {
        if (!bare.Write("ammo_2", ++rounds)) state.SkipWithError(bare.Error());
    }
}
BENCHMARK(BM_BareShotAmmo);

// A purchase of ammunition in the store: rounds and price as one durable transaction.
void BM_StorePurchase(benchmark::State& state) {
    const SaveFolder folder;
    SeededGame game(folder);
    UserProfile& user = game.User();
    int32_t value = 0;
    for (auto _ : state) {
        const engine::PrefTransaction purchase;
        user.WeaponProfile()[2].Ammo(++value);
        user.Cash(value);
    }
}
BENCHMARK(BM_StorePurchase)->Unit(benchmark::kMicrosecond);

void BM_BarePurchase(benchmark::State& state) {
    const SaveFolder folder;
    BareSave bare(folder, "FULL");
    int value = 0;
    for (auto _ : state) {
        if (!bare.Change(kPurchaseKeys, ++value)) state.SkipWithError(bare.Error());
    }
}
BENCHMARK(BM_BarePurchase)->Unit(benchmark::kMicrosecond);

// A level's payout on the completion screen: cash, gold, stars and the next mission, one durable transaction.
void BM_StorePayout(benchmark::State& state) {
    const SaveFolder folder;
    SeededGame game(folder);
    UserProfile& user = game.User();
    int32_t value = 0;
    for (auto _ : state) {
        const engine::PrefTransaction payout;
        ++value;
        user.Cash(value);
        user.Gold(value);
        user.Star(value);
        user.SelectedMission(value);
    }
}
BENCHMARK(BM_StorePayout)->Unit(benchmark::kMicrosecond);

void BM_BarePayout(benchmark::State& state) {
    const SaveFolder folder;
    BareSave bare(folder, "FULL");
    int value = 0;
    for (auto _ : state) {
        if (!bare.Change(kPayoutKeys, ++value)) state.SkipWithError(bare.Error());
    }
}
BENCHMARK(BM_BarePayout)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::EchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
