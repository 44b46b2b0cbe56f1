/*
 * Plays a script against the game and turns the outcome into an exit status. Run hands the lines
 * to RunBlock, which unrolls repeats and passes each remaining line to RunLine; a command RunLine
 * does not know goes to Dispatch and the table filled by AddCommand. Failures travel as exceptions
 * up to the Run overload that takes lines, which reports them with the line index RunBlock keeps
 * current. The engine exists only once a `start` line has run, so commands that need it call
 * RequireStarted first.
 */
#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/DriverCommands.h"
#include "app/GameSetup.h"
#include "app/ScriptNumbers.h"
#include "app/ScriptReader.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace {

// How long `expect scene` waits for a load that is under way.
constexpr int kSceneWaitFrames = 10 * kScriptFramesPerSecond;

// A static inside the function is built on first use, so registration works even while other
// globals are still being initialised. The table belongs to the process, not to one driver.
std::map<std::string, ScriptDriver::Command>& Commands() {
    static std::map<std::string, ScriptDriver::Command> commands;
    return commands;
}

// Writes each object as its full path, root first, by walking up the parents and prepending. Two
// buttons called Play come out as "Menu/Play, Shop/Play", so an ambiguity message shows which ones
// clashed.
std::string Names(const std::vector<engine::GameObject*>& objects) {
    std::string names;
    for (const auto* object : objects) {
        if (!names.empty()) names += ", ";
        std::string path = object->name();
        for (auto* step = object->transform().parent(); step; step = step->parent()) path = step->gameObject().name() + "/" + path;
        names += path;
    }
    return names;
}

// Integers are turned into decimal text so that `expect pref` can compare both kinds as strings: a
// stored 5 matches "5" but not "05". A missing key gives the same empty string as a stored empty
// text, so callers ask HasKey first.
std::string PrefValue(const std::string& key) {
    for (const auto& entry : engine::PlayerPrefs::Store().Entries()) {
        if (entry.key != key) continue;
        return entry.kind == engine::PrefKind::Integer ? std::to_string(entry.integer) : entry.text;
    }
    return {};
}

}  // namespace

// A later registration under the same key replaces the earlier one.
void ScriptDriver::AddCommand(const std::string& key, Command command) { Commands()[key] = std::move(command); }

namespace {
// Holds an empty function until UseBackend sets one; Start tests for that before calling it.
ScriptDriver::BackendFactory& Factory() {
    static ScriptDriver::BackendFactory factory;
    return factory;
}
}  // namespace

// Read when Start runs, so a driver that has already started keeps the back end it has.
void ScriptDriver::UseBackend(BackendFactory factory) { Factory() = std::move(factory); }

ScriptDriver::ScriptDriver(CommandLine options) : options_(std::move(options)) {
    RegisterDriverCommands();
}

// Defined here because the header only forward-declares Engine, and destroying the unique_ptr
// needs the complete type.
ScriptDriver::~ScriptDriver() = default;

// Dereferences without a check: a caller must have passed RequireStarted.
engine::Engine& ScriptDriver::engine() { return *engine_; }
// The pointer is set only when Start made the headless back end itself. Before `start`, or on a
// back end from the factory, this throws.
engine::HeadlessBackend& ScriptDriver::backend() {
    if (!backend_) throw ExpectFailure("this command needs the headless back end (run with --headless)");
    return *backend_;
}

// Throws ScriptError, not ExpectFailure: a missing `start` is a mistake in the script and ends
// with status 2.
void ScriptDriver::RequireStarted(const std::string& command) const {
    if (!engine_) throw ScriptError("'" + command + "' needs the game to be started first (start [SCENE])");
}

// Validates first and builds afterwards: an unknown scene name is refused while engine_ is still
// null, so nothing has been created by then. One frame is run at the end, so the next script line
// meets a scene that has already been through a frame.
void ScriptDriver::Start(const std::string& scene) {
    if (engine_) throw ScriptError("the game is already started");
    const std::string first = scene.empty() ? std::string(kFirstScene) : scene;
    if (const std::string unknown = UnknownSceneError(first); !unknown.empty()) throw ScriptError(unknown);
    std::unique_ptr<engine::Backend> backend;
    // A factory may also return null; the driver then falls back to headless just as if none had
    // been set.
    if (Factory()) backend = Factory()();
    if (!backend) {
        auto headless = std::make_unique<engine::HeadlessBackend>();
        // The raw pointer has to be taken before the move below empties the unique_ptr. It owns
        // nothing and serves backend().
        backend_ = headless.get();
        backend = std::move(headless);
    }
    engine::EngineOptions engineOptions;
    engineOptions.dataPath = options_.dataDir;
    engine_ = std::make_unique<engine::Engine>(std::move(backend), engineOptions);
    SetUpGame(*engine_, options_);
    if (!engine_->Scenes().SwitchNow(first)) throw ExpectFailure("the scene '" + first + "' did not start");
    RunFrames(1);
}

// The quit flag is tested before each frame, so fewer frames than asked may run, and none at all
// once the game has quit.
void ScriptDriver::RunFrames(int frames) {
    for (int i = 0; i < frames && !engine_->quitRequested(); ++i) engine_->Frame();
}

// The condition is tested before each frame and once more at the end. One that already holds costs
// no frames, and one that becomes true in the very last frame still counts. It is called
// repeatedly, so it should have no side effects.
bool ScriptDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !condition() && !engine_->quitRequested(); ++i) engine_->Frame();
    return condition();
}

// Destroyed objects still in the scene's list are skipped even when inactive ones are wanted. With
// no active scene the result is empty, which callers report as nothing found. The pointers are
// borrowed from the scene, so do not keep them across frames.
std::vector<engine::GameObject*> ScriptDriver::FindObjects(const std::string& path, bool activeOnly) const {
    std::vector<engine::GameObject*> found;
    const engine::Scene* scene = engine_->Scenes().activeScene();
    if (!scene) return found;
    for (const auto& object : scene->objects()) {
        if (object->destroyed() || (activeOnly && !object->activeInHierarchy())) continue;
        if (engine::MatchesPath(*object, path)) found.push_back(object.get());
    }
    return found;
}

// Inactive objects are left out of the search, so a hidden object of the same name does not make
// the match ambiguous.
engine::GameObject& ScriptDriver::FindOne(const std::string& path) const {
    const auto found = FindObjects(path, true);
    if (found.empty()) throw ExpectFailure("no active object named '" + path + "'");
    if (found.size() > 1) throw ExpectFailure("'" + path + "' matches several active objects: " + Names(found));
    return *found.front();
}

// Searches in two passes: controls whose click listeners are bound to the word, then objects whose
// name or path matches it. The second pass runs only when the first finds nothing, so a binding
// wins over a name. Several matches in either pass are a failure; picking the first would make the
// result depend on object order.
engine::Selectable& ScriptDriver::FindControl(const std::string& word) const {
    std::vector<engine::Selectable*> bound;
    std::vector<engine::GameObject*> owners;
    const engine::Scene* scene = engine_->Scenes().activeScene();
    if (scene) {
        for (auto* control : scene->FindObjectsOfType<engine::Selectable>()) {
            if (control->interactable && control->enabled() && control->clickListeners().BoundTo(word)) {
                bound.push_back(control);
                owners.push_back(&control->gameObject());
            }
        }
    }
    if (bound.size() == 1) return *bound.front();
    if (bound.size() > 1) throw ExpectFailure("several active controls are bound to '" + word + "': " + Names(owners));
    std::vector<engine::Selectable*> named;
    for (auto* object : FindObjects(word, true)) {
        // A matching object without a Selectable is passed over, so a plain label sharing the name
        // does not count as a rival.
        if (auto* control = object->GetComponent<engine::Selectable>(); control && control->interactable) named.push_back(control);
    }
    if (named.size() == 1) return *named.front();
    if (named.empty()) throw ExpectFailure("no active, interactable control is bound to or named '" + word + "'");
    std::vector<engine::GameObject*> namedOwners;
    for (auto* control : named) namedOwners.push_back(&control->gameObject());
    throw ExpectFailure("several active controls are named '" + word + "': " + Names(namedOwners));
}

// Takes two frames, one with the pointer pressed and one with it released, so the game sees a
// press and a release as separate events.
void ScriptDriver::PressControl(engine::Selectable& control, const std::string& what) {
    const auto* rect = control.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) throw ExpectFailure("'" + what + "' has no place on screen");
    const engine::Vec2 centre = rect->ScreenRect().Center();
    // Asks the event system who would receive a press at this point before making it. If another
    // object or an overlay covers the control, the script fails here with the name of what took
    // the press, and no input is changed.
    const auto hit = engine::EventSystem::Raycast(*engine_->Scenes().activeScene(), centre, engine_->overlays());
    if (hit.handler != &control.gameObject() || hit.overlay) {
        const std::string taker = hit.Describe();
        throw ExpectFailure("the press on '" + what + "' was taken by " + (taker.empty() ? "nothing" : "'" + taker + "'"));
    }
    auto& input = engine_->CurrentInput();
    input.pointerPosition = centre;
    input.pointerDown[0] = true;
    input.pointerHeld[0] = true;
    RunFrames(1);
    // Held is cleared and up is raised between the two frames; doing both before the first would
    // merge press and release into one frame.
    input.pointerHeld[0] = false;
    input.pointerUp[0] = true;
    RunFrames(1);
}

// Works before `start` too, printing "(not started)", frame 0 and time scale 1 with no objects
// below.
void ScriptDriver::Dump() const {
    std::printf("scene %s, frame %lld, time scale %g\n", engine_ ? engine_->Scenes().activeSceneName().c_str() : "(not started)",
                engine_ ? static_cast<long long>(engine_->Clocks().frameCount) : 0LL, engine_ ? engine_->Clocks().timeScale : 1.0);
    if (!engine_ || !engine_->Scenes().activeScene()) return;
    for (const auto& object : engine_->Scenes().activeScene()->objects()) {
        if (!object->activeInHierarchy()) continue;
        // Depth is the number of ancestors, at two spaces each: a root object starts at column 0
        // and its grandchild is indented by 4. Lines keep the order of the scene's object list.
        int depth = 0;
        for (auto* step = object->transform().parent(); step; step = step->parent()) ++depth;
        std::string line(static_cast<size_t>(depth) * 2, ' ');
        line += object->name();
        if (const auto* text = object->GetComponent<engine::Text>()) line += "  \"" + text->text + "\"";
        if (const auto* control = object->GetComponent<engine::Selectable>()) {
            // The bracketed words are the bindings FindControl looks for, so a dump shows what
            // `click` can be given.
            for (const auto& listener : control->clickListeners().listeners()) {
                if (!listener.word.empty()) line += "  [" + listener.word + "]";
            }
            if (!control->interactable) line += "  (not interactable)";
        }
        std::printf("%s\n", line.c_str());
    }
}

// Tries the first two words as a key, then the first alone, and passes the handler whatever
// follows the matched key. "time frames 60" finds "time frames" with "60"; "capture out.png" finds
// no two-word key and falls back to "capture" with "out.png".
bool ScriptDriver::Dispatch(const std::string& line) {
    const auto [verb, rest] = SplitWord(line);
    const auto [noun, tail] = SplitWord(rest);
    auto& commands = Commands();
    if (auto found = commands.find(verb + " " + noun); found != commands.end()) {
        found->second(*this, tail);
        return true;
    }
    if (auto found = commands.find(verb); found != commands.end()) {
        found->second(*this, rest);
        return true;
    }
    return false;
}

// Blank and comment-only lines do nothing. Built-in commands are tested before Dispatch, so an
// added command cannot override one of them. The return value is 0 whenever the call returns;
// failures leave as exceptions.
int ScriptDriver::RunLine(const std::string& raw) {
    const std::string line = ScriptCommand(raw);
    if (line.empty()) return 0;
    const auto [verb, rest] = SplitWord(line);
    const auto [noun, tail] = SplitWord(rest);

    if (verb == "start") {
        Start(rest);
    } else if (verb == "frames") {
        RequireStarted(verb);
        const int frames = ParseCount(rest, "frames");
        if (frames > kMaxFramesPerLine) throw ScriptError("frames runs at most " + std::to_string(kMaxFramesPerLine) + " frames");
        RunFrames(frames);
    } else if (verb == "seconds") {
        RequireStarted(verb);
        RunFrames(ParseSecondsAsFrames(rest, "seconds"));
    } else if (verb == "click") {
        RequireStarted(verb);
        if (rest.empty()) throw ScriptError("click needs a word or a name");
        PressControl(FindControl(rest), rest);
    } else if (verb == "toggle") {
        RequireStarted(verb);
        if (tail != "on" && tail != "off") throw ScriptError("toggle needs a word and on or off");
        auto* toggle = dynamic_cast<engine::Toggle*>(&FindControl(noun));
        if (!toggle) throw ExpectFailure("'" + noun + "' is not a toggle");
        // Pressed only when the state differs, so `toggle music on` is harmless on a toggle that
        // is already on.
        if (toggle->isOn() != (tail == "on")) PressControl(*toggle, noun);
    } else if (verb == "key") {
        RequireStarted(verb);
        const engine::KeyCode key = engine::KeyFromName(rest);
        if (key == engine::KeyCode::None) throw ScriptError("unknown key '" + rest + "'");
        auto& input = engine_->CurrentInput();
        // The key goes down and stays held while one frame runs, then is let go.
        input.keysDown.insert(key);
        input.keysHeld.insert(key);
        RunFrames(1);
        input.keysHeld.erase(key);
    } else if (verb == "set" && noun == "pref") {
        // The value is the rest of the line, so it may hold spaces, and it may be empty: `set pref
        // name` stores an empty text. The pref commands do not call RequireStarted and are
        // accepted before `start`.
        const auto [key, value] = SplitWord(tail);
        if (key.empty()) throw ScriptError("set pref needs a key and a text");
        engine::PlayerPrefs::SetString(key, value);
    } else if (verb == "set" && noun == "prefint") {
        const auto [key, value] = SplitWord(tail);
        int32_t number = 0;
        // from_chars has to stop exactly at the end of the value, which refuses "12x", an empty
        // value and a leading plus. "-5" is accepted; a number beyond 32 bits sets the error.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (key.empty() || error != std::errc() || end != value.data() + value.size()) {
            throw ScriptError("set prefint needs a key and a 32-bit whole number");
        }
        engine::PlayerPrefs::SetInt(key, number);
    } else if (verb == "delete" && noun == "pref") {
        if (tail.empty()) throw ScriptError("delete pref needs a key");
        engine::PlayerPrefs::DeleteKey(tail);
    } else if (verb == "dump") {
        Dump();
    } else if (verb == "expect" && noun == "scene") {
        RequireStarted("expect scene");
        const std::string wanted = tail;
        // A scene load may still be under way, so this waits up to 10 * 60 = 600 frames. It runs
        // none if the wanted scene is already active.
        RunUntil([&] { return engine_->Scenes().activeSceneName() == wanted; }, kSceneWaitFrames);
        const std::string now = engine_->Scenes().activeSceneName();
        if (now != tail) throw ExpectFailure("expected scene '" + tail + "', found '" + now + "'");
    } else if (verb == "expect" && (noun == "active" || noun == "inactive")) {
        RequireStarted("expect " + noun);
        // Two searches tell a missing object from one in the wrong state. `active` needs exactly
        // one active match; `inactive` needs at least one match and none of them active.
        const auto all = FindObjects(tail, false);
        const auto active = FindObjects(tail, true);
        if (all.empty()) throw ExpectFailure("expected " + noun + " '" + tail + "', found no object of that name");
        if (noun == "active" && active.empty()) throw ExpectFailure("expected '" + tail + "' active, found it inactive");
        if (noun == "active" && active.size() > 1) throw ExpectFailure("'" + tail + "' matches several active objects: " + Names(active));
        if (noun == "inactive" && !active.empty()) throw ExpectFailure("expected '" + tail + "' inactive, found it active");
    } else if (verb == "expect" && noun == "text") {
        RequireStarted("expect text");
        // The name is the first word alone, so it cannot contain a space here, unlike the argument
        // of `click`. The expected text is everything after it.
        const auto [name, value] = SplitWord(tail);
        const auto* text = FindOne(name).GetComponent<engine::Text>();
        if (!text) throw ExpectFailure("'" + name + "' has no text widget");
        if (text->text != value) throw ExpectFailure("expected text of '" + name + "' to be '" + value + "', found '" + text->text + "'");
    } else if (verb == "expect" && noun == "pref") {
        const auto [key, value] = SplitWord(tail);
        if (!engine::PlayerPrefs::HasKey(key)) throw ExpectFailure("expected pref '" + key + "' to be '" + value + "', found it missing");
        const std::string found = PrefValue(key);
        if (found != value) throw ExpectFailure("expected pref '" + key + "' to be '" + value + "', found '" + found + "'");
    } else if (verb == "expect" && noun == "nopref") {
        if (engine::PlayerPrefs::HasKey(tail)) throw ExpectFailure("expected no pref '" + tail + "', found '" + PrefValue(tail) + "'");
    } else if (verb == "expect" && noun == "log") {
        if (engine::Log::Count(tail) == 0) throw ExpectFailure("expected the log line '" + tail + "', found none");
    } else if (verb == "expect" && noun == "logcount") {
        // Needs the exact count, where `expect log` is content with one or more. A count of 0
        // checks that the line was not logged.
        const auto [count, text] = SplitWord(tail);
        const int wanted = ParseCount(count, "expect logcount");
        const int64_t seen = engine::Log::Count(text);
        if (seen != wanted) {
            throw ExpectFailure("expected the log line '" + text + "' " + count + " time(s), found it " + std::to_string(seen) + " time(s)");
        }
    } else if (verb == "expect" && noun == "timescale") {
        RequireStarted("expect timescale");
        const double wanted = ParseDecimal(tail, "expect timescale");
        const double found = engine_->Clocks().timeScale;
        // Decimals such as 0.1 have no exact binary form, so a small difference is allowed:
        // 0.5000005 passes for 0.5, 0.50001 does not.
        if (std::fabs(found - wanted) > 1e-6) {
            char text[64];
            std::snprintf(text, sizeof text, "%g", found);
            throw ExpectFailure("expected time scale " + tail + ", found " + text);
        }
    } else if (verb == "expect" && noun == "quit") {
        RequireStarted("expect quit");
        if (!tail.empty()) throw ScriptError("expect quit takes nothing more");
        if (!engine_->quitRequested()) throw ExpectFailure("expected the game to have quit, found it still running");
        // Never cleared: from here on RunBlock carries on after the quit, so later lines can still
        // check prefs or the log, though RunFrames no longer runs anything.
        quitExpected_ = true;
    } else if (!Dispatch(line)) {
        throw ScriptError("unknown command '" + verb + "'");
    }
    return 0;
}

namespace {

// The words of a line without its comment.
std::pair<std::string, std::string> CommandWords(const std::string& raw) { return SplitWord(ScriptCommand(raw)); }

// The first line after `index` that holds a command; the number of lines when none does.
size_t NextCommand(const std::vector<std::string>& lines, size_t index) {
    // Blank and comment lines are skipped, so they may stand between the line that quits and its
    // `expect quit`.
    size_t next = index + 1;
    while (next < lines.size() && ScriptCommand(lines[next]).empty()) ++next;
    return next;
}

}  // namespace

// Starts at depth 1 for the `repeat` at `opening`; each inner `repeat` adds one and each `end`
// takes one away. For repeat, repeat, end, end on indices 0 to 3 the depth goes 1, 2, 1, 0 and the
// result is 3.
size_t ScriptDriver::BlockEnd(const std::vector<std::string>& lines, size_t opening) {
    int depth = 1;
    for (size_t i = opening + 1; i < lines.size(); ++i) {
        const auto [verb, rest] = CommandWords(lines[i]);
        if (verb == "repeat") ++depth;
        if (verb == "end" && --depth == 0) return i;
    }
    throw ScriptError("'repeat' has no matching 'end'");
}

bool ScriptDriver::RunBlock(const std::vector<std::string>& lines, size_t from, size_t to, size_t& failedLine) {
    for (size_t i = from; i < to; ++i) {
        // Set before anything on the line can throw. The nested calls share the same variable, so
        // an error inside a repeat is reported at the inner line.
        failedLine = i;
        const auto [verb, rest] = CommandWords(lines[i]);
        // The repeat branch jumps over its own `end`, so one met here has no partner.
        if (verb == "end") throw ScriptError("'end' without a 'repeat'");
        if (verb == "repeat") {
            const int times = ParseCount(rest, "repeat");
            // The matching `end` is looked up before any round runs, so an unclosed block fails at
            // the `repeat` line, even with a count of 0.
            const size_t end = BlockEnd(lines, i);
            for (int round = 0; round < times; ++round) {
                if (!RunBlock(lines, i + 1, end, failedLine)) return false;
            }
            // Lands on the `end` line; the loop's own increment then steps past it.
            i = end;
            continue;
        }
        RunLine(lines[i]);
        // A quit stops the script unless the next line says it was expected.
        if (engine_ && engine_->quitRequested() && !quitExpected_) {
            const size_t next = NextCommand(lines, i);
            // Stops here also when no command is left; Run decides whether that was a proper
            // ending.
            if (next == lines.size() || ScriptCommand(lines[next]) != "expect quit") return false;
        }
    }
    return true;
}

int ScriptDriver::Run(std::istream& script, const std::string& scriptName) {
    std::string text;
    char buffer[64 * 1024];
    while (text.size() <= kMaxScriptBytes && script.read(buffer, sizeof buffer)) text.append(buffer, sizeof buffer);
    // A short last read fails the loop condition but leaves its bytes in the buffer, and they are
    // added here. If the size limit ended the loop, the text is already too long and
    // SplitScriptLines refuses it whatever this adds.
    text.append(buffer, static_cast<size_t>(script.gcount()));
    std::string error;
    const auto lines = SplitScriptLines(text, error);
    if (!lines) {
        std::fprintf(stderr, "%s: %s\n", scriptName.c_str(), error.c_str());
        return 2;
    }
    return Run(*lines, scriptName);
}

int ScriptDriver::Run(const std::vector<std::string>& lines, const std::string& scriptName) {
    size_t failedLine = 0;
    const auto report = [&](const char* what, const char* detail) {
        std::fprintf(stderr, "%s:%zu: %s%s\n", scriptName.c_str(), failedLine + 1, what, detail);
    };
    // The handlers go from specific to general: std::exception is the base of the others and would
    // swallow them if it came first. Mistakes in the script give 2, anything that went wrong while
    // playing gives 1.
    try {
        if (RunBlock(lines, 0, lines.size(), failedLine)) return 0;
    } catch (const ScriptError& error) {
        report("", error.what());
        return 2;
    } catch (const ExpectFailure& error) {
        report("", error.what());
        return 1;
    } catch (const std::logic_error& error) {
        // A number or argument the driver's own parsing did not catch: still the script's fault.
        report("malformed line: ", error.what());
        return 2;
    } catch (const std::exception& error) {
        report("the line failed: ", error.what());
        return 1;
    }
    // The game quit: fine at the end of the script, a failure with lines still to run.
    const size_t next = NextCommand(lines, failedLine);
    // RunBlock returned false, so failedLine is the line after which the game had quit. With
    // nothing but blanks and comments below it, the script counts as complete.
    if (next == lines.size()) {
        std::printf("The game quit at line %zu, the end of the script; everything expected was met.\n", failedLine + 1);
        return 0;
    }
    const std::string left = "the game quit here with lines still to run (line " + std::to_string(next + 1) + ": '" +
                             ScriptCommand(lines[next]) + "'); write 'expect quit' after the line that quits";
    report("", left.c_str());
    return 1;
}

// The script is read before the driver is built, so an unreadable file ends with status 2 and no
// game is created.
int RunScript(const CommandLine& options) {
    std::string error;
    const auto lines = ReadScriptLines(options.script, error);
    if (!lines) {
        std::fprintf(stderr, "emberfront: %s\n", error.c_str());
        return 2;
    }
    ScriptDriver driver(options);
    return driver.Run(*lines, options.script);
}
