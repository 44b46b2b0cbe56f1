// The engine's log: plain lines and warnings, written to stderr and kept in memory for tests and the driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LogLine {
    std::string text;
    bool warning = false;
};

// Memory stays flat however long the game runs: only the latest lines are kept, and each distinct
// text is counted rather than stored again.
class Log {
public:
    // The latest lines kept in memory; older ones are only counted.
    static constexpr size_t kKeptLines = 1024;
    // How many distinct texts are counted; a text first logged after that is found among the kept lines only.
    static constexpr size_t kCountedTexts = 16384;

    static void Line(std::string_view text);
    static void Warning(std::string_view text);

    // The latest lines since the last Clear (at most kKeptLines), oldest first. Safe from any thread.
    static std::vector<LogLine> Lines();
    // How many times exactly this text was logged since the last Clear.
    static int64_t Count(std::string_view text);
    static void Clear();

    // Tests keep stderr quiet; the game writes every line.
    static void EchoToStderr(bool echo);
};

}  // namespace engine
