// The video-ad SDK: readiness of placements and showing one with a result callback.
#pragma once

#include <functional>
#include <string>

namespace ads {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    // Comes on the main thread after the video closed, or on the next frame when it could not show.
    std::function<void(ShowResult)> resultCallback;
};

class Advertisement {
public:
    // Whether the default placement (the first configured one) can show now.
    static bool IsReady();
    static bool IsReady(const std::string& placementId);
    static void Show(const std::string& placementId, ShowOptions options);
};

}  // namespace ads
