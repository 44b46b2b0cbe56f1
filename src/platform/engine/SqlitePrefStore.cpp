// The save file: preferences in one SQLite database, each change one transaction.
#include "platform/engine/SqlitePrefStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int KIND_TEXT = 0;
constexpr int KIND_INTEGER = 1;
// Long enough for a second process holding the file to finish its write, short enough not to stall a frame for long.
constexpr int BUSY_TIMEOUT_MS = 250;
// No value the game writes comes near this; a longer one was not written by the game and reads as the default.
constexpr int MAX_VALUE_BYTES = 64 * 1024;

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

std::function<bool()>& BeforeSaveWrite() {
    static std::function<bool()> hook;
    return hook;
}

std::function<void()>& AfterDurableWrite() {
    static std::function<void()> hook;
    return hook;
}

bool IsDamageCode(const int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool BindKey(sqlite3_stmt* const statement, const std::string_view key) {
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
}

}  // namespace

std::string SqlitePrefStore::CannotSaveWords(const int code, const int systemError) {
    // SQLite reports a full disk or a read-only place behind a mapped or grown file as a plain I/O
    // error; the system's own error says what it was.
    if ((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN) {
        if (systemError == ENOSPC || systemError == EDQUOT) return CannotSaveWords(SQLITE_FULL);
        if (systemError == EROFS) return CannotSaveWords(SQLITE_READONLY);
        if (systemError == EACCES || systemError == EPERM) return CannotSaveWords(SQLITE_PERM);
    }
    switch (code & 0xff) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY: return "the save file cannot be written (it is read-only)";
        case SQLITE_CANTOPEN: return "the save folder cannot be written";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "the game is not allowed to write the save";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program is using the save file";
        case SQLITE_IOERR: return "the disk reported an error";
        default: return std::string("the save file refused the write (") + sqlite3_errstr(code) + ")";
    }
}

namespace {

const char* SqlTypeName(const int type) {
    switch (type) {
        case SQLITE_NULL: return "nothing (NULL)";
        case SQLITE_BLOB: return "a blob";
        case SQLITE_FLOAT: return "a fraction";
        case SQLITE_TEXT: return "text";
        default: return "a number";
    }
}

}  // namespace

void SetBeforeSaveWrite(std::function<bool()> hook) { BeforeSaveWrite() = std::move(hook); }
void SetAfterDurableWrite(std::function<void()> hook) { AfterDurableWrite() = std::move(hook); }

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, OpenFailure& failure) {
    auto store = std::make_unique<SqlitePrefStore>(path);
    std::error_code ignored;
    if (!store->Connect(failure, fs::exists(path, ignored))) {
        return nullptr;
    }
    return store;
}

std::optional<std::vector<PrefEntry>> SqlitePrefStore::ReadOnly(const std::string& path) {
    SqlitePrefStore reader(path);
    OpenFailure failure;
    if (!reader.OpenConnection(SQLITE_OPEN_READONLY, failure) || !reader.Prepare(SELECT_ALL, reader.selectAll_, failure)) {
        // A log that cannot be opened in a folder without write access: the main file alone still holds
        // everything up to the last checkpoint.
        const std::string immutable = "file:" + path + "?immutable=1";
        if (!reader.OpenConnection(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, failure, immutable) ||
            !reader.Prepare(SELECT_ALL, reader.selectAll_, failure)) {
            return std::nullopt;
        }
    }
    return reader.Entries();
}

SqlitePrefStore::SqlitePrefStore(std::string path) : path_(std::move(path)) {}

bool SqlitePrefStore::Connect(OpenFailure& failure, const bool lookFirst) {
    // Checking now finds garbage at start-up rather than at the first read in the middle of a game. The
    // first look is read-only: a writing connection would replay or delete the log of a damaged file on
    // closing, and it is to be set aside with it untouched. A rollback journal left by a write that was
    // cut short is the exception: only a writer can roll it back, and that is what keeps the file good.
    if (lookFirst) {
        std::error_code ignored;
        const bool hotJournal = fs::exists(path_ + "-journal", ignored);
        const int lookFlags = hotJournal ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        if (!OpenConnection(lookFlags, failure) || !CheckIntegrity(failure)) {
            return false;
        }
    }
    if (!OpenConnection(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure)) {
        return false;
    }
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        failure = {"the file or its folder is read-only", SQLITE_READONLY, false};
        return false;
    }
    // WAL with NORMAL sync: a committed change is in the log file before the call returns, so killing
    // the process cannot lose it. Durable commits and Flush() add the sync to the disk.
    if (!UseWriteAheadLog(failure) || !Execute("PRAGMA synchronous = NORMAL", failure) || !Execute(CREATE_TABLE, failure)) {
        return false;
    }
    // A valid database with some other table named prefs fails here, and counts as damaged.
    return Prepare(SELECT_ONE, selectOne_, failure) && Prepare(UPSERT_TEXT, upsertText_, failure) &&
           Prepare(UPSERT_INTEGER, upsertInteger_, failure) && Prepare(EXISTS, exists_, failure) &&
           Prepare(DELETE, delete_, failure) && Prepare(SELECT_ALL, selectAll_, failure) &&
           Prepare("BEGIN IMMEDIATE", begin_, failure) && Prepare("COMMIT", commit_, failure) &&
           Prepare("ROLLBACK", rollback_, failure) && Prepare("PRAGMA synchronous = FULL", syncFull_, failure) &&
           Prepare("PRAGMA synchronous = NORMAL", syncNormal_, failure);
}

bool SqlitePrefStore::UseWriteAheadLog(OpenFailure& failure) {
    Statement mode;
    if (!Prepare("PRAGMA journal_mode = WAL", mode, failure)) return false;
    const int stepped = sqlite3_step(mode.get());
    if (stepped != SQLITE_ROW) return Fail(failure, stepped);
    // A build of SQLite without the log answers with the journal it keeps instead.
    writeAheadLog_ = ColumnText(mode.get(), 0) == "wal";
    return true;
}

bool SqlitePrefStore::OpenConnection(const int flags, OpenFailure& failure) { return OpenConnection(flags, failure, path_); }

bool SqlitePrefStore::OpenConnection(const int flags, OpenFailure& failure, const std::string& name) {
    selectAll_.reset();
    db_.reset();
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    db_.reset(raw);
    if (opened != SQLITE_OK) {
        return Fail(failure, opened);
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), BUSY_TIMEOUT_MS);
    return true;
}

bool SqlitePrefStore::CheckIntegrity(OpenFailure& failure) {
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
        failure = {"integrity check: " + verdict, SQLITE_CORRUPT, true};
        return false;
    }
    return true;
}

bool SqlitePrefStore::Execute(const char* const sql, OpenFailure& failure) {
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

bool SqlitePrefStore::Prepare(const char* const sql, Statement& statement, OpenFailure& failure) {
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

bool SqlitePrefStore::Fail(OpenFailure& failure, const int code) const {
    failure.reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    failure.code = code;
    failure.systemError = db_ ? sqlite3_system_errno(db_.get()) : 0;
    failure.damaged = IsDamageCode(code);
    return false;
}

std::string SqlitePrefStore::GetString(const std::string_view key, const std::string_view fallback) const {
    if (const auto* unsaved = UnsavedEntry(key)) {
        return *unsaved && (*unsaved)->kind == PrefKind::Text ? (*unsaved)->text : std::string(fallback);
    }
    const StatementUse use(selectOne_.get());
    if (!BindKey(use.get(), key) || sqlite3_step(use.get()) != SQLITE_ROW) {
        return std::string(fallback);
    }
    const int kind = sqlite3_column_int(use.get(), 0);
    if (kind != KIND_TEXT) {
        if (kind != KIND_INTEGER) Odd(key, "an unknown kind " + std::to_string(kind));
        return std::string(fallback);
    }
    const int type = sqlite3_column_type(use.get(), 1);
    if (type != SQLITE_TEXT) {
        Odd(key, SqlTypeName(type));
        return std::string(fallback);
    }
    if (sqlite3_column_bytes(use.get(), 1) > MAX_VALUE_BYTES) {
        Odd(key, "a text longer than " + std::to_string(MAX_VALUE_BYTES) + " bytes");
        return std::string(fallback);
    }
    return ColumnText(use.get(), 1);
}

int32_t SqlitePrefStore::GetInt(const std::string_view key, const int32_t fallback) const {
    if (const auto* unsaved = UnsavedEntry(key)) {
        return *unsaved && (*unsaved)->kind == PrefKind::Integer ? static_cast<int32_t>((*unsaved)->integer) : fallback;
    }
    const StatementUse use(selectOne_.get());
    if (!BindKey(use.get(), key) || sqlite3_step(use.get()) != SQLITE_ROW) {
        return fallback;
    }
    const int kind = sqlite3_column_int(use.get(), 0);
    if (kind != KIND_INTEGER) {
        if (kind != KIND_TEXT) Odd(key, "an unknown kind " + std::to_string(kind));
        return fallback;
    }
    const int type = sqlite3_column_type(use.get(), 2);
    if (type != SQLITE_INTEGER) {
        Odd(key, SqlTypeName(type));
        return fallback;
    }
    const sqlite3_int64 value = sqlite3_column_int64(use.get(), 2);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        Odd(key, "a number outside the 32-bit range");
        return fallback;
    }
    return static_cast<int32_t>(value);
}

void SqlitePrefStore::SetString(const std::string_view key, const std::string_view value) {
    PrefEntry entry{std::string(key), PrefKind::Text, std::string(value), 0};
    Apply({std::string(key), std::move(entry)});
}

void SqlitePrefStore::SetInt(const std::string_view key, const int32_t value) {
    PrefEntry entry{std::string(key), PrefKind::Integer, {}, value};
    Apply({std::string(key), std::move(entry)});
}

bool SqlitePrefStore::HasKey(const std::string_view key) const {
    if (const auto* unsaved = UnsavedEntry(key)) {
        return unsaved->has_value();
    }
    const StatementUse use(exists_.get());
    return BindKey(use.get(), key) && sqlite3_step(use.get()) == SQLITE_ROW;
}

void SqlitePrefStore::DeleteKey(const std::string_view key) { Apply({std::string(key), std::nullopt}); }

void SqlitePrefStore::Flush() {
    if (!unsaved_.empty()) {
        Begin(Durability::SurvivesPowerLoss, IfRefused::KeepForLater);
        Commit();
    }
    // Copies the log into the main file and syncs both, so power loss cannot take the writes either.
    const int code = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Log::Line("Preferences could not be flushed to \"" + path_ + "\": " + sqlite3_errmsg(db_.get()));
        return;
    }
    if (AfterDurableWrite()) AfterDurableWrite()();
}

std::vector<PrefEntry> SqlitePrefStore::Entries() const {
    std::map<std::string, PrefEntry, std::less<>> all;
    const StatementUse use(selectAll_.get());
    while (sqlite3_step(use.get()) == SQLITE_ROW) {
        PrefEntry entry;
        entry.key = ColumnText(use.get(), 0);
        if (sqlite3_column_int(use.get(), 1) == KIND_INTEGER) {
            entry.kind = PrefKind::Integer;
            entry.integer = sqlite3_column_int64(use.get(), 3);
        } else if (sqlite3_column_bytes(use.get(), 2) <= MAX_VALUE_BYTES) {
            entry.text = ColumnText(use.get(), 2);
        } else {
            Odd(entry.key, "a text longer than " + std::to_string(MAX_VALUE_BYTES) + " bytes");
        }
        std::string key = entry.key;
        all.emplace(std::move(key), std::move(entry));
    }
    for (const auto& [key, unsaved] : unsaved_) {
        if (unsaved) {
            all[key] = *unsaved;
        } else if (const auto found = all.find(key); found != all.end()) {
            all.erase(found);
        }
    }
    std::vector<PrefEntry> sorted;
    sorted.reserve(all.size());
    for (auto& [key, entry] : all) {
        sorted.push_back(std::move(entry));
    }
    return sorted;
}

void SqlitePrefStore::Begin(const Durability durability, const IfRefused ifRefused) {
    if (durability == Durability::SurvivesPowerLoss) durability_ = durability;
    if (depth_++ > 0) {
        return;
    }
    ifRefused_ = ifRefused;
    if (ifRefused == IfRefused::Discard) unsavedBefore_ = unsaved_;
    // The sync level must be set outside a transaction to count for its commit. With a write-ahead log
    // the commit stays cheap and the sync of the log comes after it, wherever the caller runs it.
    syncOnCommit_ = durability == Durability::SurvivesPowerLoss && !writeAheadLog_ && Step(syncFull_.get(), false);
    StartFileTransaction();
}

CommitOutcome SqlitePrefStore::Commit() {
    if (depth_ == 0 || --depth_ > 0) {
        return {};
    }
    CommitOutcome outcome;
    outcome.written = fileTransactionOpen_ && Step(commit_.get(), true);
    if (outcome.written) {
        fileTransactionOpen_ = false;
        if (durability_ == Durability::SurvivesPowerLoss && writeAheadLog_) outcome.makeDurable = SyncLogWork();
        Saved();
    } else {
        if (fileTransactionOpen_) AbandonFileTransaction(lastError_);
        // A change the player can make again leaves nothing behind; what waited before it still waits.
        if (ifRefused_ == IfRefused::Discard) unsaved_ = std::move(unsavedBefore_);
    }
    if (syncOnCommit_) Step(syncNormal_.get(), false);
    syncOnCommit_ = false;
    durability_ = Durability::SurvivesKill;
    ifRefused_ = IfRefused::KeepForLater;
    unsavedBefore_.clear();
    changes_.clear();
    retrying_.clear();
    return outcome;
}

std::function<void()> SqlitePrefStore::SyncLogWork() const {
    // Works on names, not on this store, which may be gone by the time a worker runs it.
    return [log = path_ + "-wal", folder = fs::path(path_).parent_path().string()] {
        const int file = open(log.c_str(), O_RDONLY | O_CLOEXEC);
        // No log: the last connection copied it into the main file and synced that before removing it.
        if (file < 0 && errno == ENOENT) return;
        if (file < 0 || fdatasync(file) != 0) {
            const int error = errno;
            if (file >= 0) close(file);
            throw std::system_error(error, std::generic_category(), "syncing the save's log");
        }
        close(file);
        // The log's own name in its folder must last too, for the first commit after it was made.
        const int directory = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory >= 0) {
            fsync(directory);
            close(directory);
        }
        if (AfterDurableWrite()) AfterDurableWrite()();
    };
}

void SqlitePrefStore::Apply(Change change) {
    if (depth_ == 0) {
        // A lone write is a change of its own, with the cheaper durability.
        Begin(Durability::SurvivesKill, IfRefused::KeepForLater);
        Apply(std::move(change));
        Commit();
        return;
    }
    if (!fileTransactionOpen_) {
        unsaved_[change.key] = change.entry;
        return;
    }
    if (!WriteToFile(change)) {
        changes_.push_back(std::move(change));
        AbandonFileTransaction(lastError_);
        return;
    }
    changes_.push_back(std::move(change));
}

void SqlitePrefStore::StartFileTransaction() {
    // A save made read-only while the game runs could still be written through the handles SQLite
    // holds open; the file's mode is what the player or the system asked for, so it takes no writes.
    if (access(path_.c_str(), W_OK) != 0 && errno != ENOENT) {
        lastError_ = SQLITE_READONLY;
        CannotSave(lastError_);
        return;
    }
    if (!Step(begin_.get(), false)) {
        CannotSave(lastError_);
        return;
    }
    fileTransactionOpen_ = true;
    // Whatever the file refused before goes in with this change, so the file catches up as one step.
    retrying_ = std::exchange(unsaved_, {});
    for (const auto& [key, entry] : retrying_) {
        if (!WriteToFile({key, entry})) {
            AbandonFileTransaction(lastError_);
            return;
        }
    }
}

bool SqlitePrefStore::WriteToFile(const Change& change) {
    if (!change.entry) {
        const StatementUse use(delete_.get());
        return BindKey(use.get(), change.key) && Step(use.get(), true);
    }
    const PrefEntry& entry = *change.entry;
    if (entry.kind == PrefKind::Integer) {
        const StatementUse use(upsertInteger_.get());
        return BindKey(use.get(), change.key) && sqlite3_bind_int64(use.get(), 2, entry.integer) == SQLITE_OK &&
               Step(use.get(), true);
    }
    const StatementUse use(upsertText_.get());
    return BindKey(use.get(), change.key) &&
           sqlite3_bind_text(use.get(), 2, entry.text.data(), static_cast<int>(entry.text.size()), SQLITE_STATIC) ==
               SQLITE_OK &&
           Step(use.get(), true);
}

bool SqlitePrefStore::Step(sqlite3_stmt* const statement, const bool changesFile) {
    if (changesFile && BeforeSaveWrite() && !BeforeSaveWrite()()) {
        lastError_ = SQLITE_FULL;
        return false;
    }
    const int stepped = sqlite3_step(statement);
    lastError_ = sqlite3_extended_errcode(db_.get());
    sqlite3_reset(statement);
    return stepped == SQLITE_DONE || stepped == SQLITE_ROW;
}

void SqlitePrefStore::AbandonFileTransaction(const int code) {
    if (!sqlite3_get_autocommit(db_.get())) {
        Step(rollback_.get(), false);
    }
    fileTransactionOpen_ = false;
    // Nothing of this change reached the file: all of it, and what was waiting before, stays in memory.
    for (auto& [key, entry] : retrying_) {
        unsaved_.try_emplace(key, std::move(entry));
    }
    retrying_.clear();
    for (Change& change : changes_) {
        unsaved_[change.key] = std::move(change.entry);
    }
    changes_.clear();
    CannotSave(code);
}

void SqlitePrefStore::Saved() {
    if (!cannotSave_.empty()) {
        Log::Line("Progress is being saved again to \"" + path_ + "\"");
        cannotSave_.clear();
    }
    const bool durableNow = durability_ == Durability::SurvivesPowerLoss && !writeAheadLog_;
    if (durableNow && AfterDurableWrite()) AfterDurableWrite()();
}

void SqlitePrefStore::CannotSave(const int code) {
    const std::string words = CannotSaveWords(code, sqlite3_system_errno(db_.get()));
    // One line when saving stops or its reason changes, not one per refused write.
    if (words != cannotSave_) {
        Log::Line("Progress cannot be saved to \"" + path_ + "\": " + words + " (" + sqlite3_errstr(code) + ")");
        cannotSave_ = words;
    }
}

const std::optional<PrefEntry>* SqlitePrefStore::UnsavedEntry(const std::string_view key) const {
    const auto found = unsaved_.find(key);
    return found == unsaved_.end() ? nullptr : &found->second;
}

void SqlitePrefStore::Odd(const std::string_view key, const std::string& what) const {
    if (oddKeys_.insert(std::string(key)).second) {
        Log::Line("Save entry \"" + std::string(key) + "\" holds " + what + "; it reads as the default");
    }
}

}  // namespace engine
