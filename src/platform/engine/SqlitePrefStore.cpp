// The save file: preferences in one SQLite database, each write durable once it returns.
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DatabaseCloser {
    void operator()(sqlite3* const db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* const statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a prepared statement when a call is done with it, whatever path the call leaves by.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* const statement) : statement_(statement) {}
    ~StatementUse() { sqlite3_reset(statement_); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* operator->() const { return statement_; }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* const statement_;
};

constexpr int KIND_TEXT = 0;
constexpr int KIND_INTEGER = 1;
// Long enough for a second process holding the file to finish its write, short enough not to stall a frame for long.
constexpr int BUSY_TIMEOUT_MS = 250;

constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text_value TEXT, int_value INTEGER"
    ") WITHOUT ROWID";
constexpr const char* SELECT_ONE = "SELECT kind, text_value, int_value FROM prefs WHERE key = ?1";
constexpr const char* UPSERT_TEXT =
    "INSERT INTO prefs (key, kind, text_value, int_value) VALUES (?1, 0, ?2, NULL) "
    "ON CONFLICT (key) DO UPDATE SET kind = 0, text_value = excluded.text_value, int_value = NULL";
constexpr const char* UPSERT_INTEGER =
    "INSERT INTO prefs (key, kind, text_value, int_value) VALUES (?1, 1, NULL, ?2) "
    "ON CONFLICT (key) DO UPDATE SET kind = 1, text_value = NULL, int_value = excluded.int_value";
constexpr const char* EXISTS = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* DELETE = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* SELECT_ALL = "SELECT key, kind, text_value, int_value FROM prefs ORDER BY key";

// Why an open failed, and whether the file itself is to blame (so moving it aside can help).
struct OpenFailure {
    std::string reason;
    bool damaged = false;
};

bool IsDamageCode(const int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* const statement, const int column) {
    const auto* const text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

class SqlitePrefStore final : public PrefStore {
public:
    static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, OpenFailure& failure) {
        auto store = std::make_unique<SqlitePrefStore>(path);
        if (!store->Connect(failure)) {
            return nullptr;
        }
        return store;
    }

    explicit SqlitePrefStore(std::string path) : path_(std::move(path)) {}

    std::string GetString(const std::string_view key, const std::string_view fallback) const override {
        const StatementUse use(selectOne_.get());
        if (!BindKey(use.get(), key) || sqlite3_step(use.get()) != SQLITE_ROW ||
            sqlite3_column_int(use.get(), 0) != KIND_TEXT) {
            return std::string(fallback);
        }
        return ColumnText(use.get(), 1);
    }

    int32_t GetInt(const std::string_view key, const int32_t fallback) const override {
        const StatementUse use(selectOne_.get());
        if (!BindKey(use.get(), key) || sqlite3_step(use.get()) != SQLITE_ROW ||
            sqlite3_column_int(use.get(), 0) != KIND_INTEGER) {
            return fallback;
        }
        const sqlite3_int64 value = sqlite3_column_int64(use.get(), 2);
        // Only a file edited by hand holds a wider number; it reads like any other unusable entry.
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            return fallback;
        }
        return static_cast<int32_t>(value);
    }

    void SetString(const std::string_view key, const std::string_view value) override {
        const StatementUse use(upsertText_.get());
        const bool bound = BindKey(use.get(), key) &&
                           sqlite3_bind_text(use.get(), 2, value.data(), static_cast<int>(value.size()),
                                             SQLITE_STATIC) == SQLITE_OK;
        Finish(use.get(), bound, "write", key);
    }

    void SetInt(const std::string_view key, const int32_t value) override {
        const StatementUse use(upsertInteger_.get());
        const bool bound = BindKey(use.get(), key) && sqlite3_bind_int64(use.get(), 2, value) == SQLITE_OK;
        Finish(use.get(), bound, "write", key);
    }

    bool HasKey(const std::string_view key) const override {
        const StatementUse use(exists_.get());
        return BindKey(use.get(), key) && sqlite3_step(use.get()) == SQLITE_ROW;
    }

    void DeleteKey(const std::string_view key) override {
        const StatementUse use(delete_.get());
        Finish(use.get(), BindKey(use.get(), key), "delete", key);
    }

    void Flush() override {
        // Copies the log into the main file and syncs both, so power loss cannot take the writes either.
        const int code = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
        if (code != SQLITE_OK) {
            Log::Line("Preferences could not be flushed to \"" + path_ + "\": " + sqlite3_errmsg(db_.get()));
        }
    }

    std::vector<PrefEntry> Entries() const override {
        std::vector<PrefEntry> all;
        const StatementUse use(selectAll_.get());
        while (sqlite3_step(use.get()) == SQLITE_ROW) {
            PrefEntry entry;
            entry.key = ColumnText(use.get(), 0);
            if (sqlite3_column_int(use.get(), 1) == KIND_INTEGER) {
                entry.kind = PrefKind::Integer;
                entry.integer = sqlite3_column_int64(use.get(), 3);
            } else {
                entry.text = ColumnText(use.get(), 2);
            }
            all.push_back(std::move(entry));
        }
        return all;
    }

private:
    bool Connect(OpenFailure& failure) {
        // Checking now finds garbage at start-up rather than at the first read in the middle of a game.
        // A read-only look first: a writing connection would replay or delete the companions of a damaged
        // file on closing, and they are to be set aside with it untouched.
        if (Exists(path_) && (!OpenConnection(SQLITE_OPEN_READONLY, failure) || !CheckIntegrity(failure))) {
            return false;
        }
        if (!OpenConnection(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure)) {
            return false;
        }
        // WAL with NORMAL sync: a committed write is in the log file before the call returns, so killing
        // the process cannot lose it, and no write waits for the disk. Flush() adds the sync.
        if (!Execute("PRAGMA journal_mode = WAL", failure) || !Execute("PRAGMA synchronous = NORMAL", failure) ||
            !Execute(CREATE_TABLE, failure)) {
            return false;
        }
        // A valid database with some other table named prefs fails here, and counts as damaged.
        return Prepare(SELECT_ONE, selectOne_, failure) && Prepare(UPSERT_TEXT, upsertText_, failure) &&
               Prepare(UPSERT_INTEGER, upsertInteger_, failure) && Prepare(EXISTS, exists_, failure) &&
               Prepare(DELETE, delete_, failure) && Prepare(SELECT_ALL, selectAll_, failure);
    }

    bool OpenConnection(const int flags, OpenFailure& failure) {
        db_.reset();
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(path_.c_str(), &raw, flags, nullptr);
        db_.reset(raw);
        if (opened != SQLITE_OK) {
            return Fail(failure, opened);
        }
        sqlite3_extended_result_codes(db_.get(), 1);
        sqlite3_busy_timeout(db_.get(), BUSY_TIMEOUT_MS);
        return true;
    }

    bool CheckIntegrity(OpenFailure& failure) {
        Statement check;
        if (!Prepare("PRAGMA quick_check", check, failure)) {
            return false;
        }
        const int stepped = sqlite3_step(check.get());
        if (stepped != SQLITE_ROW) {
            return Fail(failure, stepped);
        }
        const std::string verdict = ColumnText(check.get(), 0);
        if (verdict != "ok") {
            failure = {"integrity check: " + verdict, true};
            return false;
        }
        return true;
    }

    bool Execute(const char* const sql, OpenFailure& failure) {
        Statement statement;
        if (!Prepare(sql, statement, failure)) {
            return false;
        }
        int stepped = SQLITE_ROW;
        while (stepped == SQLITE_ROW) {
            stepped = sqlite3_step(statement.get());
        }
        return stepped == SQLITE_DONE || Fail(failure, stepped);
    }

    bool Prepare(const char* const sql, Statement& statement, OpenFailure& failure) {
        sqlite3_stmt* raw = nullptr;
        const int prepared = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        if (prepared != SQLITE_OK) {
            Fail(failure, prepared);
            // The file opened and passed its check, so a statement that does not fit means a foreign schema.
            failure.damaged = failure.damaged || (prepared & 0xff) == SQLITE_ERROR;
            return false;
        }
        return true;
    }

    bool Fail(OpenFailure& failure, const int code) const {
        failure.reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
        std::error_code ignored;
        failure.damaged = IsDamageCode(code) || fs::is_directory(path_, ignored);
        return false;
    }

    bool BindKey(sqlite3_stmt* const statement, const std::string_view key) const {
        return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
    }

    void Finish(sqlite3_stmt* const statement, const bool bound, const char* const action,
                const std::string_view key) {
        if (!bound || sqlite3_step(statement) != SQLITE_DONE) {
            Log::Line(std::string("Preference ") + action + " of \"" + std::string(key) + "\" failed: " +
                      sqlite3_errmsg(db_.get()));
        }
    }

    const std::string path_;
    // Declared before the statements, so it closes only after each of them is finalized.
    Database db_;
    Statement selectOne_;
    Statement upsertText_;
    Statement upsertInteger_;
    Statement exists_;
    Statement delete_;
    Statement selectAll_;
};

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves the file and its companions to one new name, so nothing is deleted and a person can look at it.
std::string MoveAside(const std::string& path, std::error_code& error) {
    const std::string base = path + ".damaged-" + Timestamp();
    std::string aside = base;
    for (int attempt = 2; Exists(aside); ++attempt) {
        aside = base + "-" + std::to_string(attempt);
    }
    for (const char* const suffix : {"-wal", "-shm"}) {
        if (Exists(path + suffix)) {
            fs::rename(path + suffix, aside + suffix, error);
            if (error) {
                return aside;
            }
        }
    }
    fs::rename(path, aside, error);
    return aside;
}

bool AnyFileAt(const std::string& path) { return Exists(path) || Exists(path + "-wal") || Exists(path + "-shm"); }

}  // namespace

std::unique_ptr<PrefStore> OpenSqlitePrefStore(const std::string& path) {
    std::error_code ignored;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ignored);
    }

    OpenFailure failure;
    if (auto store = SqlitePrefStore::Open(path, failure)) {
        return store;
    }
    if (failure.damaged && AnyFileAt(path)) {
        std::error_code moveError;
        const std::string aside = MoveAside(path, moveError);
        if (moveError) {
            Log::Line("Save file \"" + path + "\" is damaged (" + failure.reason + ") and could not be moved to \"" +
                      aside + "\" (" + moveError.message() + "); keeping preferences in memory for this run");
            return MakeMemoryPrefStore();
        }
        Log::Line("Save file \"" + path + "\" is damaged (" + failure.reason + "); moved it to \"" + aside +
                  "\" and started a fresh one");
        if (auto store = SqlitePrefStore::Open(path, failure)) {
            return store;
        }
    }
    Log::Line("Save file \"" + path + "\" could not be opened (" + failure.reason +
              "); keeping preferences in memory for this run");
    return MakeMemoryPrefStore();
}

}  // namespace engine
