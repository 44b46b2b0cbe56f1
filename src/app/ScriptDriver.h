// The automation driver: runs the real game headless and reads one command per line from a script.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
class Backend;
class Engine;
class GameObject;
class HeadlessBackend;
class Selectable;
}  // namespace engine

// A script line the driver cannot read: exit status 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// An expectation that did not hold, or an action that could not be done: exit status 1.
struct ExpectFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptDriver {
public:
    explicit ScriptDriver(CommandLine options);
    ~ScriptDriver();

    // Runs every line; returns the process exit status (0 all met, 1 an expectation failed, 2 bad script).
    // "repeat N" ... "end" runs the lines between them N times (blocks nest).
    int Run(std::istream& script, const std::string& scriptName);
    int Run(const std::vector<std::string>& lines, const std::string& scriptName);
    int RunLine(const std::string& line);

    // What command handlers use.
    bool started() const { return engine_ != nullptr; }
    engine::Engine& engine();
    engine::HeadlessBackend& backend();
    void RequireStarted(const std::string& command) const;
    void RunFrames(int frames);
    // Runs frames until the condition holds or the limit passes; returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // Objects of the current scene whose name, or path of names, matches; active ones only if asked.
    std::vector<engine::GameObject*> FindObjects(const std::string& path, bool activeOnly) const;
    // The one active object matching the path; a failure when none or several match.
    engine::GameObject& FindOne(const std::string& path) const;
    // Presses and releases the pointer at the control's centre through the normal input path.
    void PressControl(engine::Selectable& control, const std::string& what);
    // The one active, interactable control bound to a word, or else the one on the object of that name.
    engine::Selectable& FindControl(const std::string& word) const;
    const CommandLine& options() const { return options_; }

    // Extra commands added by parts of the game ("expect ad", "cheat kill"); the key is the first word,
    // or the first two for "expect" and "set" commands.
    using Command = std::function<void(ScriptDriver& driver, const std::string& arguments)>;
    static void AddCommand(const std::string& key, Command command);

    // Makes the back end the game starts on; without one the driver runs headless.
    using BackendFactory = std::function<std::unique_ptr<engine::Backend>()>;
    static void UseBackend(BackendFactory factory);

private:
    void Start(const std::string& scene);
    void Dump() const;
    bool Dispatch(const std::string& line);
    // Runs lines [from, to); false when the game quit on the way. `failedLine` follows the line running.
    bool RunBlock(const std::vector<std::string>& lines, size_t from, size_t to, size_t& failedLine);
    static size_t BlockEnd(const std::vector<std::string>& lines, size_t opening);

    CommandLine options_;
    std::unique_ptr<engine::Engine> engine_;
    engine::HeadlessBackend* backend_ = nullptr;
    // The script said `expect quit`: the lines after it run on a game that has quit.
    bool quitExpected_ = false;
};

// Runs a script file given on the command line.
int RunScript(const CommandLine& options);
