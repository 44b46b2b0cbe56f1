// The game as a player starts it: its own process, its own window on the test's X server, no script.
// The test reaches it the way a player does, through the X server's input (xdotool), and reads what
// the game leaves behind: the save, the log and the pictures it captures on Z.
#pragma once

#include <sys/types.h>

#include <glm/glm.hpp>

#include <functional>
#include <set>
#include <string>

class GameProcess {
public:
    GameProcess(std::string game, std::string dataDir);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Runs a driver script on the save before the game starts (setting up a mission, say).
    bool Prepare(const std::string& scriptText) const;
    // Starts the game and waits for its window; false when no window came.
    bool Start();
    void Stop();

    void Click(glm::ivec2 position) const;
    void MoveBy(int dx, int dy) const;
    void Press(bool down) const;
    // A key by its X name ("Return", "Tab", "Escape", "z"), pressed and let go; with `raw`, the words
    // are xdotool's own ("keydown w").
    void Key(const std::string& name, bool raw = false) const;

    // One entry of the save, as the game's own dump prints it; empty when absent.
    std::string Pref(const std::string& key) const;
    int LogCount(const std::string& text) const;
    std::string Log() const;
    // Presses Z and waits for the picture the game saves; empty when none came (an ad card takes the
    // keys while it is up, so no picture also says a card is showing).
    std::string Capture(double waitSeconds = 2.0) const;

    static void Sleep(double seconds);
    // Polls until the condition holds or the time is up.
    static bool WaitFor(const std::function<bool()>& condition, double seconds);

private:
    std::set<std::string> Captures() const;

    std::string game_;
    std::string dataDir_;
    std::string window_;
    pid_t pid_ = -1;
};
