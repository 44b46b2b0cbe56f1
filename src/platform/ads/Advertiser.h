// One entry of the mediation's ordered advertiser lists: a configured network and its adapter.
#pragma once

#include <string>

#include "platform/ads/AdNetworkAdapter.h"

namespace ads {

// Entries are owned by AdService and stay valid for the whole run once it is initialised.
class Advertiser {
public:
    explicit Advertiser(AdNetworkAdapter& adapter) : adapter_(&adapter) {}

    const std::string& Name() const { return adapter_->Name(); }
    AdNetworkAdapter& adNetworkAdapter() const { return *adapter_; }

private:
    AdNetworkAdapter* adapter_;
};

}  // namespace ads
