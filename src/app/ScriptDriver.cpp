#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/DriverCommands.h"
#include "app/GameSetup.h"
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

constexpr int kFramesPerSecond = 60;
// How long `expect scene` waits for a load that is under way.
constexpr int kSceneWaitFrames = 10 * kFramesPerSecond;

std::map<std::string, ScriptDriver::Command>& Commands() {
    static std::map<std::string, ScriptDriver::Command> commands;
    return commands;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits off the first word; the rest runs to the end of the line.
std::pair<std::string, std::string> SplitWord(const std::string& text) {
    const std::string trimmed = Trim(text);
    const auto space = trimmed.find_first_of(" \t");
    if (space == std::string::npos) return {trimmed, {}};
    return {trimmed.substr(0, space), Trim(trimmed.substr(space + 1))};
}

int ParseCount(const std::string& text, const std::string& what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        throw ScriptError(what + " needs a whole number, not '" + text + "'");
    }
    return value;
}

double ParseDecimal(const std::string& text, const std::string& what) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) throw ScriptError(what + " needs a number, not '" + text + "'");
    return value;
}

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

std::string PrefValue(const std::string& key) {
    for (const auto& entry : engine::PlayerPrefs::Store().Entries()) {
        if (entry.key != key) continue;
        return entry.kind == engine::PrefKind::Integer ? std::to_string(entry.integer) : entry.text;
    }
    return {};
}

}  // namespace

void ScriptDriver::AddCommand(const std::string& key, Command command) { Commands()[key] = std::move(command); }

namespace {
ScriptDriver::BackendFactory& Factory() {
    static ScriptDriver::BackendFactory factory;
    return factory;
}
}  // namespace

void ScriptDriver::UseBackend(BackendFactory factory) { Factory() = std::move(factory); }

ScriptDriver::ScriptDriver(CommandLine options) : options_(std::move(options)) {
    RegisterDriverCommands();
    logStart_ = engine::Log::Lines().size();
}

ScriptDriver::~ScriptDriver() = default;

engine::Engine& ScriptDriver::engine() { return *engine_; }
engine::HeadlessBackend& ScriptDriver::backend() {
    if (!backend_) throw ExpectFailure("this command needs the headless back end (run with --headless)");
    return *backend_;
}

void ScriptDriver::RequireStarted(const std::string& command) const {
    if (!engine_) throw ScriptError("'" + command + "' needs the game to be started first (start [SCENE])");
}

void ScriptDriver::Start(const std::string& scene) {
    if (engine_) throw ScriptError("the game is already started");
    const std::string first = scene.empty() ? std::string(kFirstScene) : scene;
    if (const std::string unknown = UnknownSceneError(first); !unknown.empty()) throw ScriptError(unknown);
    std::unique_ptr<engine::Backend> backend;
    if (Factory()) backend = Factory()();
    if (!backend) {
        auto headless = std::make_unique<engine::HeadlessBackend>();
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

void ScriptDriver::RunFrames(int frames) {
    for (int i = 0; i < frames && !engine_->quitRequested(); ++i) engine_->Frame();
}

bool ScriptDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !condition() && !engine_->quitRequested(); ++i) engine_->Frame();
    return condition();
}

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

engine::GameObject& ScriptDriver::FindOne(const std::string& path) const {
    const auto found = FindObjects(path, true);
    if (found.empty()) throw ExpectFailure("no active object named '" + path + "'");
    if (found.size() > 1) throw ExpectFailure("'" + path + "' matches several active objects: " + Names(found));
    return *found.front();
}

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
        if (auto* control = object->GetComponent<engine::Selectable>(); control && control->interactable) named.push_back(control);
    }
    if (named.size() == 1) return *named.front();
    if (named.empty()) throw ExpectFailure("no active, interactable control is bound to or named '" + word + "'");
    std::vector<engine::GameObject*> namedOwners;
    for (auto* control : named) namedOwners.push_back(&control->gameObject());
    throw ExpectFailure("several active controls are named '" + word + "': " + Names(namedOwners));
}

void ScriptDriver::PressControl(engine::Selectable& control, const std::string& what) {
    const auto* rect = control.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) throw ExpectFailure("'" + what + "' has no place on screen");
    const engine::Vec2 centre = rect->ScreenRect().Center();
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
    input.pointerHeld[0] = false;
    input.pointerUp[0] = true;
    RunFrames(1);
}

void ScriptDriver::Dump() const {
    std::printf("scene %s, frame %lld, time scale %g\n", engine_ ? engine_->Scenes().activeSceneName().c_str() : "(not started)",
                engine_ ? static_cast<long long>(engine_->Clocks().frameCount) : 0LL, engine_ ? engine_->Clocks().timeScale : 1.0);
    if (!engine_ || !engine_->Scenes().activeScene()) return;
    for (const auto& object : engine_->Scenes().activeScene()->objects()) {
        if (!object->activeInHierarchy()) continue;
        int depth = 0;
        for (auto* step = object->transform().parent(); step; step = step->parent()) ++depth;
        std::string line(static_cast<size_t>(depth) * 2, ' ');
        line += object->name();
        if (const auto* text = object->GetComponent<engine::Text>()) line += "  \"" + text->text + "\"";
        if (const auto* control = object->GetComponent<engine::Selectable>()) {
            for (const auto& listener : control->clickListeners().listeners()) {
                if (!listener.word.empty()) line += "  [" + listener.word + "]";
            }
            if (!control->interactable) line += "  (not interactable)";
        }
        std::printf("%s\n", line.c_str());
    }
}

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

int ScriptDriver::RunLine(const std::string& raw) {
    const std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) return 0;
    const auto [verb, rest] = SplitWord(line);
    const auto [noun, tail] = SplitWord(rest);

    if (verb == "start") {
        Start(rest);
    } else if (verb == "frames") {
        RequireStarted(verb);
        RunFrames(ParseCount(rest, "frames"));
    } else if (verb == "seconds") {
        RequireStarted(verb);
        const double seconds = ParseDecimal(rest, "seconds");
        if (seconds < 0) throw ScriptError("seconds cannot be negative");
        RunFrames(static_cast<int>(std::lround(seconds * kFramesPerSecond)));
    } else if (verb == "click") {
        RequireStarted(verb);
        if (rest.empty()) throw ScriptError("click needs a word or a name");
        PressControl(FindControl(rest), rest);
    } else if (verb == "toggle") {
        RequireStarted(verb);
        if (tail != "on" && tail != "off") throw ScriptError("toggle needs a word and on or off");
        auto* toggle = dynamic_cast<engine::Toggle*>(&FindControl(noun));
        if (!toggle) throw ExpectFailure("'" + noun + "' is not a toggle");
        if (toggle->isOn() != (tail == "on")) PressControl(*toggle, noun);
    } else if (verb == "key") {
        RequireStarted(verb);
        const engine::KeyCode key = engine::KeyFromName(rest);
        if (key == engine::KeyCode::None) throw ScriptError("unknown key '" + rest + "'");
        auto& input = engine_->CurrentInput();
        input.keysDown.insert(key);
        input.keysHeld.insert(key);
        RunFrames(1);
        input.keysHeld.erase(key);
    } else if (verb == "set" && noun == "pref") {
        const auto [key, value] = SplitWord(tail);
        if (key.empty()) throw ScriptError("set pref needs a key and a text");
        engine::PlayerPrefs::SetString(key, value);
    } else if (verb == "set" && noun == "prefint") {
        const auto [key, value] = SplitWord(tail);
        int32_t number = 0;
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
        RunUntil([&] { return engine_->Scenes().activeSceneName() == wanted; }, kSceneWaitFrames);
        const std::string now = engine_->Scenes().activeSceneName();
        if (now != tail) throw ExpectFailure("expected scene '" + tail + "', found '" + now + "'");
    } else if (verb == "expect" && (noun == "active" || noun == "inactive")) {
        RequireStarted("expect " + noun);
        const auto all = FindObjects(tail, false);
        const auto active = FindObjects(tail, true);
        if (all.empty()) throw ExpectFailure("expected " + noun + " '" + tail + "', found no object of that name");
        if (noun == "active" && active.empty()) throw ExpectFailure("expected '" + tail + "' active, found it inactive");
        if (noun == "active" && active.size() > 1) throw ExpectFailure("'" + tail + "' matches several active objects: " + Names(active));
        if (noun == "inactive" && !active.empty()) throw ExpectFailure("expected '" + tail + "' inactive, found it active");
    } else if (verb == "expect" && noun == "text") {
        RequireStarted("expect text");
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
        const auto lines = engine::Log::Lines();
        bool seen = false;
        for (size_t i = logStart_; i < lines.size() && !seen; ++i) seen = lines[i].text == tail;
        if (!seen) throw ExpectFailure("expected the log line '" + tail + "', found none");
    } else if (verb == "expect" && noun == "logcount") {
        const auto [count, text] = SplitWord(tail);
        const int wanted = ParseCount(count, "expect logcount");
        const auto lines = engine::Log::Lines();
        int seen = 0;
        for (size_t i = logStart_; i < lines.size(); ++i) seen += lines[i].text == text ? 1 : 0;
        if (seen != wanted) {
            throw ExpectFailure("expected the log line '" + text + "' " + count + " time(s), found it " + std::to_string(seen) + " time(s)");
        }
    } else if (verb == "expect" && noun == "timescale") {
        RequireStarted("expect timescale");
        const double wanted = ParseDecimal(tail, "expect timescale");
        const double found = engine_->Clocks().timeScale;
        if (std::fabs(found - wanted) > 1e-6) {
            char text[64];
            std::snprintf(text, sizeof text, "%g", found);
            throw ExpectFailure("expected time scale " + tail + ", found " + text);
        }
    } else if (!Dispatch(line)) {
        throw ScriptError("unknown command '" + verb + "'");
    }
    return 0;
}

namespace {

// The words of a line without its comment.
std::pair<std::string, std::string> CommandWords(const std::string& raw) { return SplitWord(Trim(raw.substr(0, raw.find('#')))); }

}  // namespace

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
        failedLine = i;
        const auto [verb, rest] = CommandWords(lines[i]);
        if (verb == "end") throw ScriptError("'end' without a 'repeat'");
        if (verb == "repeat") {
            const int times = ParseCount(rest, "repeat");
            const size_t end = BlockEnd(lines, i);
            for (int round = 0; round < times; ++round) {
                if (!RunBlock(lines, i + 1, end, failedLine)) return false;
            }
            i = end;
            continue;
        }
        RunLine(lines[i]);
        if (engine_ && engine_->quitRequested()) return false;
    }
    return true;
}

int ScriptDriver::Run(std::istream& script, const std::string& scriptName) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(script, line);) lines.push_back(line);
    size_t failedLine = 0;
    try {
        if (!RunBlock(lines, 0, lines.size(), failedLine)) {
            std::printf("The game quit at line %zu; everything expected so far was met.\n", failedLine + 1);
        }
    } catch (const ScriptError& error) {
        std::fprintf(stderr, "%s:%zu: %s\n", scriptName.c_str(), failedLine + 1, error.what());
        return 2;
    } catch (const ExpectFailure& error) {
        std::fprintf(stderr, "%s:%zu: %s\n", scriptName.c_str(), failedLine + 1, error.what());
        return 1;
    }
    return 0;
}

int RunScript(const CommandLine& options) {
    std::ifstream file(options.script);
    if (!file) {
        std::fprintf(stderr, "emberfront: cannot read the script '%s'\n", options.script.c_str());
        return 2;
    }
    ScriptDriver driver(options);
    return driver.Run(file, options.script);
}
