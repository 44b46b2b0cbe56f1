/*
 * Keeps the latest lines and a count for each text in one shared sink, and echoes lines to stderr
 * when asked. The functions that touch the sink hold its mutex, so threads can log at the same
 * time. Plain lines and warnings with the same text share one count.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

// Lets the map be searched with a string_view, without building a string for each lookup.
struct TextHash {
    using is_transparent = void;
    size_t operator()(const std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Sink {
    std::mutex mutex;
    std::deque<LogLine> lines;
    std::unordered_map<std::string, int64_t, TextHash, std::equal_to<>> counts;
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
    if (sink.lines.size() > Log::kKeptLines) sink.lines.pop_front();
    if (const auto counted = sink.counts.find(text); counted != sink.counts.end()) {
        ++counted->second;
    } else if (sink.counts.size() < Log::kCountedTexts) {
        // Once the table is full, new texts are not added, but those already in it go on counting.
        sink.counts.emplace(std::string(text), 1);
    }
    if (sink.echo) {
        // The length is passed because a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s%.*s\n", warning ? "warning: " : "", static_cast<int>(text.size()), text.data());
    }
}

}  // namespace

void Log::Line(std::string_view text) { Write(text, false); }
void Log::Warning(std::string_view text) { Write(text, true); }

std::vector<LogLine> Log::Lines() {
    Sink& sink = TheSink();
    const std::lock_guard lock(sink.mutex);
    return {sink.lines.begin(), sink.lines.end()};
}

int64_t Log::Count(const std::string_view text) {
    Sink& sink = TheSink();
    const std::lock_guard lock(sink.mutex);
    if (const auto counted = sink.counts.find(text); counted != sink.counts.end()) return counted->second;
    // Reached by texts that never got into the table, so lines already dropped are missing from
    // this count.
    int64_t kept = 0;
    for (const LogLine& line : sink.lines) kept += line.text == text ? 1 : 0;
    return kept;
}

void Log::Clear() {
    Sink& sink = TheSink();
    const std::lock_guard lock(sink.mutex);
    sink.lines.clear();
    sink.counts.clear();
}

void Log::EchoToStderr(bool echo) {
    Sink& sink = TheSink();
    const std::lock_guard lock(sink.mutex);
    sink.echo = echo;
}

}  // namespace engine
