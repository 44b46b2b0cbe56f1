// Names of the ad vocabulary for log lines, overlay names and the driver.
#include "platform/ads/AdTypes.h"

namespace ads {

std::string ToString(const AdKind kind) { return kind == AdKind::Interstitial ? "interstitial" : "rewarded"; }

std::string ToString(const AdPhase phase) {
    switch (phase) {
        case AdPhase::Opening: return "opening";
        case AdPhase::Showing: return "showing";
        case AdPhase::Closed: return "closed";
    }
    return "closed";
}

}  // namespace ads
