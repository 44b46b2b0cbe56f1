#include "platform/engine/PrefTransaction.h"

#include <chrono>
#include <exception>
#include <future>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"

namespace engine {
namespace {

// A sync the disk failed leaves the change in the file, as far as anyone can read it, but not safe
// from a power cut; the player's action still counts, the log says what happened.
void Settle(const std::shared_future<void>& sync, const PrefTransaction::Settled& settled) {
    try {
        sync.get();
    } catch (const std::exception& error) {
        Log::Line(std::string("The save could not be synced to the disk: ") + error.what());
    }
    if (settled) settled(true);
}

Routine SettleWhenSynced(std::shared_future<void> sync, PrefTransaction::Settled settled) {
    while (sync.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame{};
    Settle(sync, settled);
}

// The sync goes to a worker so a slow disk does not hold up the frame. A run on a virtual clock waits
// for it at once (the same script settles on the same frame whatever the disk did), and so does a
// build without threads, whose pool already ran it.
void SyncOffTheFrame(std::function<void()> sync, PrefTransaction::Settled settled) {
    if (!Engine::Exists()) {
        std::packaged_task<void()> task(std::move(sync));
        task();
        Settle(task.get_future().share(), settled);
        return;
    }
    Engine& engine = Engine::Get();
    const std::shared_future<void> syncing = engine.Pool().Submit(std::move(sync)).share();
    if (engine.Pool().Inline() || engine.WallClock().IsVirtual()) {
        Settle(syncing, settled);
        return;
    }
    engine.StartDetached(SettleWhenSynced(syncing, std::move(settled)));
}

}  // namespace

PrefTransaction::PrefTransaction(const Durability durability, const IfRefused ifRefused) {
    PlayerPrefs::Store().Begin(durability, ifRefused);
}

PrefTransaction::~PrefTransaction() { Commit(nullptr); }

void PrefTransaction::Commit(Settled settled) {
    if (!std::exchange(open_, false)) return;
    CommitOutcome outcome = PlayerPrefs::Store().Commit();
    if (outcome.written && outcome.makeDurable) {
        SyncOffTheFrame(std::move(outcome.makeDurable), std::move(settled));
    } else if (settled) {
        settled(outcome.written);
    }
}

}  // namespace engine
