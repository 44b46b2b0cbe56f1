#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct Sink {
    std::mutex mutex;
    std::vector<LogLine> lines;
    bool echo = true;
};

Sink& TheSink() {
    static Sink sink;
    return sink;
}

void Write(std::string_view text, bool warning) {
    Sink& sink = TheSink();
    const std::lock_guard lock(sink.mutex);
    sink.lines.push_back({std::string(text), warning});
    if (sink.echo) {
        std::fprintf(stderr, "%s%.*s\n", warning ? "warning: " : "", static_cast<int>(text.size()), text.data());
    }
}

}  // namespace

void Log::Line(std::string_view text) { Write(text, false); }
void Log::Warning(std::string_view text) { Write(text, true); }

std::vector<LogLine> Log::Lines() {
    Sink& sink = TheSink();
    const std::lock_guard lock(sink.mutex);
    return sink.lines;
}

void Log::Clear() {
    Sink& sink = TheSink();
    const std::lock_guard lock(sink.mutex);
    sink.lines.clear();
}

void Log::EchoToStderr(bool echo) {
    Sink& sink = TheSink();
    const std::lock_guard lock(sink.mutex);
    sink.echo = echo;
}

}  // namespace engine
