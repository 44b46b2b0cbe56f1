// A store action (a purchase, an exchange, a free-credit gift) as one change of the save that is all or
// nothing in memory as well as in the file, and that the store shows as done only once it is on the disk.
#pragma once

#include <functional>
#include <string>

class StorePurchase {
public:
    // What the player reads first when the save refuses each kind of action; the reason follows.
    static constexpr const char* kPurchaseRefused = "The purchase did not go through and nothing was paid";
    static constexpr const char* kExchangeRefused = "The exchange did not go through and nothing was paid";
    static constexpr const char* kGiftRefused = "The gift could not be kept";

    // Hears once whether the action went through: true once it is on the disk for good, false at once
    // when the save refused it (the player's records are then back to what the save holds).
    using Settled = std::function<void(bool done)>;

    // Runs the change (the writes of the records) as one transaction. A refusal reloads the records and
    // tells the player why, after `refusal`. An action while another
    // is still on its way to the disk is ignored: one press cannot pay twice.
    static void Make(const std::string& refusal, const std::function<void()>& change, Settled settled);
    // An action is on its way to the disk.
    static bool Pending() { return pending_ > 0; }

private:
    class OnItsWay;

    static void Refused(const std::string& refusal);

    static int pending_;
};
