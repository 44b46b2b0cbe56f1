// One change of the player's save made of several writes: a purchase takes the price and gives the
// item together, so a crash at any moment leaves both or neither.
#pragma once

#include <functional>

#include "platform/engine/PrefStore.h"

namespace engine {

// Begins on construction and commits when it goes out of scope, unless Commit ended it before;
// transactions inside it join it. A durable change is synced off the frame, on the engine's pool.
class PrefTransaction {
public:
    // Hears once how the change ended: false at once when the file refused it, true once it is in the
    // file as lastingly as asked (a frame or more later when the sync runs on a worker).
    using Settled = std::function<void(bool written)>;

    explicit PrefTransaction(Durability durability = Durability::SurvivesPowerLoss,
                             IfRefused ifRefused = IfRefused::KeepForLater);
    ~PrefTransaction();
    PrefTransaction(const PrefTransaction&) = delete;
    PrefTransaction& operator=(const PrefTransaction&) = delete;

    // Ends the change now.
    void Commit(Settled settled);

private:
    bool open_ = true;
};

}  // namespace engine
