/*
 * Drives the game from outside with shell commands and signals, and learns what happened from
 * files in the data directory. The constructor empties that directory, Prepare may then write a
 * save into it, and Start launches the game on the same directory and finds the window id that
 * Click needs. Keys and mouse buttons name no window, so they rely on the focus and the pointer
 * position set earlier. Stop ends the process and waits for it, after which the log is complete.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace game_process {

constexpr double kWindowWaitSeconds = 20.0;
constexpr double kPollSeconds = 0.1;
// Between a pointer move and its press, so the game has seen where the pointer is.
constexpr double kSettleSeconds = 0.08;

// Collects standard output only. The exit status is dropped and a pipe that fails to open gives an
// empty string, so callers judge by the text.
std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t read = 0;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, read);
        pclose(pipe);
    }
    return text;
}

int Run(const std::string& command) { return std::system(command.c_str()); }

// Spaces and dollar signs pass through the shell unchanged; the text itself must hold no single
// quote.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace game_process
using namespace game_process;

GameProcess::GameProcess(std::string game, std::string dataDir) : game_(std::move(game)), dataDir_(std::move(dataDir)) {
    // Everything in the directory is deleted, so it must belong to this run alone; no old save,
    // log or picture can then satisfy a check.
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
}

GameProcess::~GameProcess() { Stop(); }

bool GameProcess::Prepare(const std::string& scriptText) const {
    const std::string script = dataDir_ + "/prepare.efs";
    // The unnamed stream closes at the end of this statement, so the script is fully on disk
    // before the game reads it.
    std::ofstream(script) << scriptText;
    return Run(Quoted(game_) + " --headless --data-dir " + Quoted(dataDir_) + " --script " + Quoted(script) + " >/dev/null") == 0;
}

bool GameProcess::Start() {
    const std::string log = dataDir_ + "/game.log";
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both streams share one descriptor and so one file offset: neither overwrites the other's
        // lines, and the redirection survives execl.
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execl(game_.c_str(), game_.c_str(), "--data-dir", dataDir_.c_str(), "--no-vsync", static_cast<char*>(nullptr));
        // Reached only if execl fails. The child is a copy of the test, and _exit ends it without
        // running the test's exit handlers or going on with its code.
        _exit(127);
    }
    if (pid_ < 0) return false;
    const auto started = std::chrono::steady_clock::now();
    while (window_.empty()) {
        std::istringstream found(Output("xdotool search --onlyvisible --pid " + std::to_string(pid_) + " 2>/dev/null"));
        found >> window_;
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // The pid is kept on a timeout, so Stop can still end a game that never showed a window.
        if (window_.empty() && waited > kWindowWaitSeconds) return false;
        if (window_.empty()) Sleep(kPollSeconds);
    }
    // With no window manager the keyboard goes where the focus is set; a player's click would set it.
    Run("xdotool windowfocus --sync " + window_ + " 2>/dev/null");
    return true;
}

void GameProcess::Stop() {
    // Makes a second call harmless, as when the destructor follows an explicit Stop; kill with -1
    // would signal every process the user may reach.
    if (pid_ <= 0) return;
    // The game hears the terminate signal as the window being closed and shuts down in order.
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

void GameProcess::Click(glm::ivec2 position) const {
    Run("xdotool mousemove --window " + window_ + " " + std::to_string(position.x) + " " + std::to_string(position.y));
    Sleep(kSettleSeconds);
    Run("xdotool click 1");
}

void GameProcess::MoveBy(int dx, int dy) const {
    // The double dash keeps a negative offset such as -25 from being read as an option.
    Run("xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
}

void GameProcess::Press(bool down) const { Run(std::string("xdotool ") + (down ? "mousedown 1" : "mouseup 1")); }

void GameProcess::Key(const std::string& name, bool raw) const { Run("xdotool " + (raw ? name : "key " + name)); }

std::string GameProcess::Pref(const std::string& key) const {
    std::istringstream lines(Output(Quoted(game_) + " --prefs-dump --data-dir " + Quoted(dataDir_) + " 2>/dev/null"));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t first = line.find('\t');
        // A line is key, tab, a middle field, tab, value. A missing first tab carries npos into
        // second, so lines with fewer than two tabs are skipped; tabs after the second stay in the
        // value.
        const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second != std::string::npos && line.substr(0, first) == key) return line.substr(second + 1);
    }
    return {};
}

std::string GameProcess::Log() const {
    std::ifstream file(dataDir_ + "/game.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int GameProcess::LogCount(const std::string& text) const {
    const std::string log = Log();
    int count = 0;
    // Moves past the whole match, so "aa" counts twice in "aaaa". The text must not be empty, or
    // the position would never advance.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
    return count;
}

std::set<std::string> GameProcess::Captures() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_)) {
        if (entry.path().filename().string().rfind("ScreenShot-", 0) == 0) names.insert(entry.path().string());
    }
    return names;
}

std::string GameProcess::Capture(double waitSeconds) const {
    // Listed before the key goes out, so even a picture saved at once counts as new.
    const std::set<std::string> before = Captures();
    Key("z");
    std::string taken;
    const bool came = WaitFor([&] {
        for (const std::string& name : Captures()) {
            if (!before.count(name)) taken = name;
        }
        return !taken.empty();
    }, waitSeconds);
    if (!came) return {};
    // The file is written in one go after the frame; give it a moment to be complete.
    Sleep(kSettleSeconds * 3);
    return taken;
}

void GameProcess::Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

bool GameProcess::WaitFor(const std::function<bool()>& condition, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        // The clock is checked only after the condition fails, so a condition that already holds
        // succeeds even with zero seconds, and a slow one can overrun the limit.
        if (std::chrono::steady_clock::now() > until) return false;
        Sleep(kPollSeconds);
    }
    return true;
}
