// What the save's write paths cost the frame beside bare SQLite doing the same work in the same run: a
// shot's ammunition (kept through a kill, no sync), a purchase and a level payout (one transaction each,
// synced to the disk off the frame before they count as done).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/ProfileManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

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

using Clock = std::chrono::steady_clock;

// Times what runs on the frame only; the figures are wall-clock time, a sync being time the disk takes.
template <class Work>
void TimeTheFrame(benchmark::State& state, Work&& work) {
    for (auto _ : state) {
        const auto start = Clock::now();
        const Clock::duration onTheFrame = work(start);
        state.SetIterationTime(std::chrono::duration<double>(onTheFrame).count());
    }
}

// A shot: the weapon's ammunition written on its own, kept through a kill of the game.
void BM_StoreShotAmmo(benchmark::State& state) {
    const SaveFolder folder;
    SeededGame game(folder);
    ::WeaponProfile& pistol = game.User().WeaponProfile()[2];
    int32_t rounds = 0;
    TimeTheFrame(state, [&](const Clock::time_point start) {
        pistol.Ammo(++rounds);
        return Clock::now() - start;
    });
}
BENCHMARK(BM_StoreShotAmmo)->UseManualTime();

void BM_BareShotAmmo(benchmark::State& state) {
    const SaveFolder folder;
    BareSave bare(folder, "NORMAL");
    int rounds = 0;
    TimeTheFrame(state, [&](const Clock::time_point start) {
        if (!bare.Write("ammo_2", ++rounds)) state.SkipWithError(bare.Error());
        return Clock::now() - start;
    });
}
BENCHMARK(BM_BareShotAmmo)->UseManualTime();

// A purchase (rounds and price) or a level's payout (cash, gold, stars, the next mission) as the game
// makes it: one transaction committed on the frame, then the sync of the log that makes it survive a
// power cut, which the game runs on a worker and which is not the frame's.
void BM_StoreChange(benchmark::State& state, const std::vector<const char*>& keys) {
    const SaveFolder folder;
    const SeededGame game(folder);
    engine::PrefStore& store = engine::PlayerPrefs::Store();
    int value = 0;
    TimeTheFrame(state, [&](const Clock::time_point start) {
        const std::string text = std::to_string(++value);
        store.Begin(engine::Durability::SurvivesPowerLoss, engine::IfRefused::Discard);
        for (const char* key : keys) store.SetString(key, text);
        engine::CommitOutcome outcome = store.Commit();
        const Clock::duration onTheFrame = Clock::now() - start;
        if (!outcome.written) state.SkipWithError("the save refused the change");
        if (outcome.makeDurable) outcome.makeDurable();
        return onTheFrame;
    });
}
BENCHMARK_CAPTURE(BM_StoreChange, purchase, kPurchaseKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StoreChange, payout, kPayoutKeys)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same change by hand: with FULL the sync is inside the commit, on the frame; with NORMAL the
// commit alone, the least a frame can spend on it.
void BM_BareChange(benchmark::State& state, const std::vector<const char*>& keys, const char* synchronous) {
    const SaveFolder folder;
    BareSave bare(folder, synchronous);
    int value = 0;
    TimeTheFrame(state, [&](const Clock::time_point start) {
        if (!bare.Change(keys, ++value)) state.SkipWithError(bare.Error());
        return Clock::now() - start;
    });
}
BENCHMARK_CAPTURE(BM_BareChange, purchase_synced, kPurchaseKeys, "FULL")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BareChange, purchase_commit_only, kPurchaseKeys, "NORMAL")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BareChange, payout_synced, kPayoutKeys, "FULL")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BareChange, payout_commit_only, kPayoutKeys, "NORMAL")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::EchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
