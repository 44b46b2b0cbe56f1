// The persistent key-value store behind the player's data: text and integer entries.
#pragma once

#include <cstdint>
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
};

// A store that lives in memory only: tests, and the fallback when no file can be used at all.
std::unique_ptr<PrefStore> MakeMemoryPrefStore();

// The real store: one SQLite database file. A file that cannot be opened or is not a valid database
// is moved aside (the log says where) and a fresh store takes its place.
std::unique_ptr<PrefStore> OpenSqlitePrefStore(const std::string& path);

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

    static PrefStore& Store();
    // Installs the store the engine uses from now on; returns the previous one.
    static std::unique_ptr<PrefStore> Use(std::unique_ptr<PrefStore> store);
};

}  // namespace engine
