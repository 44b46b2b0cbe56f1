// What a record write and the start-up of the player's data cost on the real save file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/ProfileManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// Owns a uniquely named temporary folder for one benchmark. Copying is deleted because a second
// owner would remove the same folder twice.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "ember-bench-XXXXXX").string();
        // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's own writable
        // buffer.
        path_ = mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

void RemoveSave(const std::string& path) {
    // SQLite in WAL mode keeps the -wal and -shm files beside the database, so all three must go
    // for the next open to start from nothing. A file that does not exist is not an error here.
    for (const char* const suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        fs::remove(path + suffix, ignored);
    }
}

// The property the game writes most: every kill and purchase goes through it.
void BM_CashPropertyWrite(benchmark::State& state) {
    // Declared first so that it is destroyed last, after the preferences have moved to the memory
    // store below.
    const BenchFolder folder;
    engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(folder.File("save.db")));
    ProfileManager::ResetForNewProcess();
    ProfileManager::init();
    UserProfile& user = *ProfileManager::userProfile;
    int32_t cash = 0;
    for (auto _ : state) {
        user.Cash(++cash);
    }
    ProfileManager::ResetForNewProcess();
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
}
BENCHMARK(BM_CashPropertyWrite);

// The floor: one prepared upsert of the same row in the same kind of file, same journal and sync settings.
void BM_BareSqliteUpsert(benchmark::State& state) {
    const BenchFolder folder;
    const std::string path = folder.File("save.db");
    {
        // This round through the game's own start-up creates the prefs table; the code below
        // issues no CREATE TABLE and its upsert could not be prepared without one.
        engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(path));
        ProfileManager::ResetForNewProcess();
        ProfileManager::init();
        ProfileManager::ResetForNewProcess();
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, kind, text_value, int_value) VALUES ('cash', 0, ?1, NULL) "
                       "ON CONFLICT (key) DO UPDATE SET kind = 0, text_value = excluded.text_value, int_value = NULL",
                       -1, &upsert, nullptr);
    int32_t cash = 0;
    for (auto _ : state) {
        const std::string text = std::to_string(++cash);
        // SQLITE_TRANSIENT makes SQLite take its own copy, since the binding outlasts text, which
        // dies at the end of each pass.
        sqlite3_bind_text(upsert, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        // An upsert returns no rows, so SQLITE_DONE is its only success result.
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        // A stepped statement must be reset before the next pass can bind to it again.
        sqlite3_reset(upsert);
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteUpsert);

// The very first start: every default written, three flushes.
void BM_InitFirstRun(benchmark::State& state) {
    const BenchFolder folder;
    const std::string path = folder.File("save.db");
    for (auto _ : state) {
        // Only init is timed; deleting the old save and opening a new one happen while the clock
        // is stopped.
        state.PauseTiming();
        ProfileManager::ResetForNewProcess();
        // The preferences leave the old file before it is deleted.
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        RemoveSave(path);
        engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(path));
        state.ResumeTiming();
        ProfileManager::init();
    }
    ProfileManager::ResetForNewProcess();
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
}
BENCHMARK(BM_InitFirstRun)->Unit(benchmark::kMicrosecond);

// Every later start: forty-three entries read back.
void BM_InitLaterRun(benchmark::State& state) {
    const BenchFolder folder;
    engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(folder.File("save.db")));
    ProfileManager::ResetForNewProcess();
    ProfileManager::init();
    // The store stays open across passes, so the time covers the reset and init but not opening
    // the file.
    for (auto _ : state) {
        ProfileManager::ResetForNewProcess();
        ProfileManager::init();
    }
    ProfileManager::ResetForNewProcess();
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
}
BENCHMARK(BM_InitLaterRun)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::EchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows, so whatever remains is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
