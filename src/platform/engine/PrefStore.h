// The persistent key-value store behind the player's data: text and integer entries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefKind { Text, Integer };

struct PrefEntry {
    std::string key;
    PrefKind kind = PrefKind::Text;
    std::string text;     // the value when kind is Text
    int64_t integer = 0;  // the value when kind is Integer
};

// How lasting a committed change must be. Everyday writes (a shot's ammunition) survive the game being
// killed; purchases and mission results also survive the machine losing power.
enum class Durability { SurvivesKill, SurvivesPowerLoss };

// What becomes of a change the file refuses.
enum class IfRefused {
    // It stays in memory and goes in with the next change that gets through (a level's payout).
    KeepForLater,
    // It is dropped: memory goes back to what the file holds (a purchase, which the player can try again).
    Discard,
};

// How a change of the save ended.
struct CommitOutcome {
    // The whole change is in the file (for a store without a file: kept as asked); false: none of it is.
    bool written = true;
    // What is still to be done before the change survives power loss: run it once, on any thread; it
    // throws when the disk fails. Empty when the change is already as lasting as it was asked to be.
    std::function<void()> makeDurable;
};

// Whether the store holds the player's save and can write to it.
struct SaveState {
    // False when nothing could be read from the save file: the entries are only this run's.
    bool readable = true;
    // Empty while every write reaches the save; otherwise why not, in words a player understands.
    std::string cannotSave;
    // Changes the save refused are waiting in memory for the next write that gets through.
    bool waiting = false;
};

// A store holds one entry per key; a write replaces the entry whatever its kind was. A read of the
// other kind (an integer read of a text entry, or the reverse) returns the default.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    virtual int32_t GetInt(std::string_view key, int32_t fallback) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Makes every write so far durable on disk.
    virtual void Flush() = 0;
    // Every entry, sorted by key.
    virtual std::vector<PrefEntry> Entries() const = 0;

    // Every write from Begin to the matching Commit is one change of the save: all of it is kept, or
    // none. Nested pairs join the outermost one, which commits with the strongest durability asked and
    // what its own Begin said about a refusal; an inner Commit reports the change as not refused yet.
    virtual void Begin(Durability durability, IfRefused ifRefused) = 0;
    virtual CommitOutcome Commit() = 0;
    virtual SaveState State() const { return {}; }
    // The caller says itself what an odd value of this key means (a damaged first-run flag), so the
    // store's own line about it would be a second one.
    virtual void QuietAboutOddValue(std::string_view /*key*/) {}
};

// A store that lives in memory only: tests, and the fallback when no file can be used at all.
std::unique_ptr<PrefStore> MakeMemoryPrefStore();
// What the game plays on when its save cannot be written: the entries that could be read from it, and
// why nothing reaches the file.
std::unique_ptr<PrefStore> MakeUnsavedPrefStore(const std::vector<PrefEntry>& entries, SaveState state);

// The real store: one SQLite database file. A file that is not a valid database is moved aside (the
// log says where) and a fresh store takes its place; a save that can be read but not written is read
// into memory, and its state says why it cannot be saved.
std::unique_ptr<PrefStore> OpenSqlitePrefStore(const std::string& path);

// Called before each statement that changes the save file; the write goes on when it returns true and
// is refused as by a full disk when it returns false. Tests stop the process there to show that a change
// is all or nothing, or refuse writes there; the game sets none.
void SetBeforeSaveWrite(std::function<bool()> hook);
// Called after each write that is on the disk for good (a durable commit or a flush), on the thread that
// made it so. A platform whose files live in memory (and has no threads) copies them to lasting storage here.
void SetAfterDurableWrite(std::function<void()> hook);

// The engine's store, as the game reads and writes it. Never null: the engine starts with a memory store.
class PlayerPrefs {
public:
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static int32_t GetInt(std::string_view key, int32_t fallback = 0);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Save();
    static SaveState State();

    static PrefStore& Store();
    // Installs the store the engine uses from now on; returns the previous one.
    static std::unique_ptr<PrefStore> Use(std::unique_ptr<PrefStore> store);
};

}  // namespace engine
