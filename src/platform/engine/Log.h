// The engine's log: plain lines and warnings, written to stderr and kept in memory for tests and the driver.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LogLine {
    std::string text;
    bool warning = false;
};

class Log {
public:
    static void Line(std::string_view text);
    static void Warning(std::string_view text);

    // Everything logged since the last Clear, oldest first. Safe from any thread.
    static std::vector<LogLine> Lines();
    static void Clear();

    // Tests keep stderr quiet; the game writes every line.
    static void EchoToStderr(bool echo);
};

}  // namespace engine
