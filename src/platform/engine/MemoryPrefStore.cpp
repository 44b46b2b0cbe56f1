// The store that never touches a disk: tests, and the last resort when no save file can be used.
#include <functional>
#include <map>
#include <utility>

#include "platform/engine/PrefStore.h"

namespace engine {
namespace {

class MemoryPrefStore final : public PrefStore {
public:
    MemoryPrefStore() = default;
    MemoryPrefStore(const std::vector<PrefEntry>& entries, SaveState state) : state_(std::move(state)) {
        for (const PrefEntry& entry : entries) {
            entries_[entry.key] = entry;
        }
    }

    std::string GetString(const std::string_view key, const std::string_view fallback) const override {
        const auto found = entries_.find(key);
        if (found == entries_.end() || found->second.kind != PrefKind::Text) {
            return std::string(fallback);
        }
        return found->second.text;
    }

    int32_t GetInt(const std::string_view key, const int32_t fallback) const override {
        const auto found = entries_.find(key);
        if (found == entries_.end() || found->second.kind != PrefKind::Integer) {
            return fallback;
        }
        return static_cast<int32_t>(found->second.integer);
    }

    void SetString(const std::string_view key, const std::string_view value) override {
        PrefEntry& entry = EntryFor(key);
        entry.kind = PrefKind::Text;
        entry.text.assign(value);
        entry.integer = 0;
    }

    void SetInt(const std::string_view key, const int32_t value) override {
        PrefEntry& entry = EntryFor(key);
        entry.kind = PrefKind::Integer;
        entry.text.clear();
        entry.integer = value;
    }

    bool HasKey(const std::string_view key) const override { return entries_.find(key) != entries_.end(); }

    void DeleteKey(const std::string_view key) override {
        const auto found = entries_.find(key);
        if (found != entries_.end()) {
            entries_.erase(found);
        }
    }

    void Flush() override {}

    void Begin(Durability /*durability*/, const IfRefused ifRefused) override {
        if (depth_++ > 0) return;
        ifRefused_ = ifRefused;
        // A store that cannot save drops a refused change; only then is the copy needed.
        if (!state_.cannotSave.empty() && ifRefused == IfRefused::Discard) before_ = entries_;
    }

    CommitOutcome Commit() override {
        if (depth_ == 0 || --depth_ > 0) return {};
        if (state_.cannotSave.empty()) return {};
        if (ifRefused_ == IfRefused::Discard) {
            entries_ = std::exchange(before_, {});
        } else {
            waiting_ = true;
        }
        return {false, {}};
    }

    SaveState State() const override {
        SaveState state = state_;
        state.waiting = waiting_;
        return state;
    }

    std::vector<PrefEntry> Entries() const override {
        std::vector<PrefEntry> all;
        all.reserve(entries_.size());
        for (const auto& [key, entry] : entries_) {
            all.push_back(entry);
        }
        return all;
    }

private:
    PrefEntry& EntryFor(const std::string_view key) {
        const auto found = entries_.find(key);
        if (found != entries_.end()) {
            return found->second;
        }
        PrefEntry& entry = entries_[std::string(key)];
        entry.key.assign(key);
        return entry;
    }

    // Ordered by key, so Entries() comes out sorted like the file store's.
    std::map<std::string, PrefEntry, std::less<>> entries_;
    const SaveState state_{};
    int depth_ = 0;
    IfRefused ifRefused_ = IfRefused::KeepForLater;
    // The entries as the open change found them, while a store that cannot save runs one to drop.
    std::map<std::string, PrefEntry, std::less<>> before_;
    // A change kept for later was refused: the player's latest progress is only in memory.
    bool waiting_ = false;
};

}  // namespace

std::unique_ptr<PrefStore> MakeMemoryPrefStore() { return std::make_unique<MemoryPrefStore>(); }

std::unique_ptr<PrefStore> MakeUnsavedPrefStore(const std::vector<PrefEntry>& entries, SaveState state) {
    return std::make_unique<MemoryPrefStore>(entries, std::move(state));
}

}  // namespace engine
