// The save file: preferences in one SQLite database. Every change is one transaction; a change the file
// refuses (a full disk, a lock held too long) stays in memory, is retried with the next change, and the
// store's state tells the player that progress is not being saved.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/PrefStore.h"
#include "platform/engine/SqliteHandles.h"

namespace engine {

// Why a save file could not be used, and whether the file itself is to blame (so moving it aside helps).
struct OpenFailure {
    std::string reason;
    int code = SQLITE_OK;
    bool damaged = false;
    // The operating system's error behind the code (errno), when there is one.
    int systemError = 0;
};

class SqlitePrefStore final : public PrefStore {
public:
    // The store on the file, or nothing with the failure filled in.
    static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, OpenFailure& failure);
    // Every entry a file holds, read without writing to it; nothing when it cannot be read.
    static std::optional<std::vector<PrefEntry>> ReadOnly(const std::string& path);

    // What a player is told when the file refuses a write with this result code and system error.
    static std::string CannotSaveWords(int code, int systemError = 0);

    explicit SqlitePrefStore(std::string path);

    std::string GetString(std::string_view key, std::string_view fallback) const override;
    int32_t GetInt(std::string_view key, int32_t fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int32_t value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void Flush() override;
    std::vector<PrefEntry> Entries() const override;
    void Begin(Durability durability, IfRefused ifRefused) override;
    CommitOutcome Commit() override;
    void QuietAboutOddValue(std::string_view key) override { oddKeys_.insert(std::string(key)); }
    SaveState State() const override { return {true, cannotSave_, !unsaved_.empty()}; }

private:
    // A change of one key: the new entry, or nothing for a deletion.
    struct Change {
        std::string key;
        std::optional<PrefEntry> entry;
    };
    using Unsaved = std::map<std::string, std::optional<PrefEntry>, std::less<>>;

    bool Connect(OpenFailure& failure, bool lookFirst);
    bool OpenConnection(int flags, OpenFailure& failure);
    bool OpenConnection(int flags, OpenFailure& failure, const std::string& name);
    bool CheckIntegrity(OpenFailure& failure);
    bool Execute(const char* sql, OpenFailure& failure);
    bool Prepare(const char* sql, Statement& statement, OpenFailure& failure);
    bool Fail(OpenFailure& failure, int code) const;
    bool UseWriteAheadLog(OpenFailure& failure);

    void Apply(Change change);
    void StartFileTransaction();
    bool WriteToFile(const Change& change);
    // Runs the statement to its end; lastError_ then says why it failed.
    bool Step(sqlite3_stmt* statement, bool changesFile);
    void AbandonFileTransaction(int code);
    void Saved();
    // The sync of the write-ahead log that makes the last commit survive power loss, for any thread.
    std::function<void()> SyncLogWork() const;
    void CannotSave(int code);
    // The entry a read sees: a change not yet in the file wins over the file.
    const std::optional<PrefEntry>* UnsavedEntry(std::string_view key) const;
    // The row's value is not what its kind promises (a blob, NULL, an oversized text): one log line per key.
    void Odd(std::string_view key, const std::string& what) const;

    const std::string path_;
    // Declared before the statements, so it closes only after each of them is finalized.
    Database db_;
    Statement selectOne_;
    Statement upsertText_;
    Statement upsertInteger_;
    Statement exists_;
    Statement delete_;
    Statement selectAll_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement syncFull_;
    Statement syncNormal_;

    // Commits go to a write-ahead log, which a sync of that one file makes lasting; without one (a page
    // in a browser) a durable commit syncs as it commits.
    bool writeAheadLog_ = false;
    int lastError_ = SQLITE_OK;
    int depth_ = 0;
    Durability durability_ = Durability::SurvivesKill;
    IfRefused ifRefused_ = IfRefused::KeepForLater;
    // What unsaved_ held when a change to be dropped on refusal began: what memory goes back to.
    Unsaved unsavedBefore_;
    // The open transaction commits with a sync of the log (set before it began, as SQLite needs).
    bool syncOnCommit_ = false;
    bool fileTransactionOpen_ = false;
    // The changes of the open transaction, in order, so a refused commit keeps them in memory.
    std::vector<Change> changes_;
    // Changes the file refused, newest per key; written again with the next change.
    Unsaved unsaved_;
    // What unsaved_ held when the open transaction took it over, for when that transaction fails too.
    Unsaved retrying_;
    std::string cannotSave_;
    mutable std::set<std::string, std::less<>> oddKeys_;
};

}  // namespace engine
