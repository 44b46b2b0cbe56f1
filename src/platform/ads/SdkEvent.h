// An event of the ad SDKs: handlers attached in order, raised on the main thread.
#pragma once

#include <functional>
#include <vector>

namespace ads {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    SdkEvent& operator+=(Handler handler) {
        handlers_.push_back(std::move(handler));
        return *this;
    }
    void Raise(Args... args) const {
        // A copy, so a handler that attaches another one does not disturb this raise.
        const auto handlers = handlers_;
        for (const auto& handler : handlers) {
            if (handler) handler(args...);
        }
    }
    size_t HandlerCount() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace ads
