// Driver commands about the level: its counters, cheats that go through the kit's own paths, and the
// player's movement, look and trigger through the kit's input.
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/ScriptDriver.h"
#include "app/ScriptNumbers.h"
#include "level/GameController.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/fpskit/PlayerCharacter.h"

namespace {

// Splits on runs of whitespace, so extra spaces make no empty words and blank arguments give an
// empty list. The commands rely on this to count their arguments.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

double Number(const std::string& text, const std::string& command) { return ParseDecimal(text, command); }

int FramesFor(const std::string& seconds, const std::string& command) { return ParseSecondsAsFrames(seconds, command); }

// The commands here throw ScriptError for a wrongly written command and ExpectFailure when the
// game is not in the state they need, as here without a controller. Each command fetches the
// reference anew and keeps none for later.
GameController& Controller(const std::string& command) {
    GameController* controller = GameController::Instance.get();
    if (!controller) throw ExpectFailure(command + ": no level is running");
    return *controller;
}

// Looks the player up in the scene active now, so a scene change between two commands cannot leave
// an old reference in use. A missing scene and a missing player end in the same failure.
fpskit::PlayerCharacter& Player(ScriptDriver& driver, const std::string& command) {
    engine::Scene* scene = driver.engine().Scenes().activeScene();
    fpskit::PlayerCharacter* player = scene ? scene->FindObjectOfType<fpskit::PlayerCharacter>() : nullptr;
    if (!player) throw ExpectFailure(command + ": no player in the scene");
    return *player;
}

// "expect counter NAME VALUE" wants the value itself; "expect counter NAME < VALUE" (or <=, >, >=) a bound,
// for what the rules guarantee when the exact figure depends on play.
void ExpectCounter(ScriptDriver& driver, const std::string& arguments) {
    driver.RequireStarted("expect counter");
    const std::vector<std::string> words = Words(arguments);
    if (words.size() != 2 && words.size() != 3) throw ScriptError("expect counter: needs NAME VALUE or NAME < VALUE");
    // Two words mean equality: "cash 50" acts like "cash = 50", since a written = is accepted too.
    const std::string relation = words.size() == 3 ? words[1] : "=";
    if (relation != "=" && relation != "<" && relation != "<=" && relation != ">" && relation != ">=") {
        throw ScriptError("expect counter: '" + relation + "' is not one of <, <=, >, >=");
    }
    // The value is the last word in both forms. Its text is kept so the failure message can show
    // it as the script wrote it.
    const std::string& wantedText = words.back();
    const double wanted = Number(wantedText, "expect counter");
    const GameController& controller = Controller("expect counter");
    const std::string& name = words[0];
    double found = 0;
    if (name == "enemyKilled") found = controller.enemyKilled;
    else if (name == "headShots") found = controller.headShots;
    else if (name == "cash") found = controller.cash;
    else if (name == "totalEnemy") found = controller.totalEnemy;
    else if (name == "TotalNPCSpawnedInThisLevel") found = controller.TotalNPCSpawnedInThisLevel;
    else if (name == "GlobalPopulationlimit") found = controller.GlobalPopulationlimit;
    else if (name == "GameState") found = static_cast<int>(controller.GameState);
    else if (name == "timer") found = controller.timer;
    else throw ScriptError("expect counter: unknown counter '" + name + "'");
    // Only the timer gets a margin: 60.0005 meets a wanted 60, while the other counters must be
    // equal. The margin counts for = alone, since the relations below overwrite the result:
    // 60.0005 fails "<= 60".
    const double tolerance = name == "timer" ? 1e-3 : 0;
    bool met = std::abs(found - wanted) <= tolerance;
    if (relation == "<") met = found < wanted;
    else if (relation == "<=") met = found <= wanted;
    else if (relation == ">") met = found > wanted;
    else if (relation == ">=") met = found >= wanted;
    if (!met) {
        std::ostringstream message;
        message << "expected counter " << name << " to be " << (relation == "=" ? "" : relation + " ") << wantedText << ", found " << found;
        throw ExpectFailure(message.str());
    }
}

// Kills the living enemy nearest to the player, as a headshot when that word is given. The
// arguments are checked before the scene, so a misspelt word is a ScriptError even where there is
// no player.
void CheatKill(ScriptDriver& driver, const std::string& arguments) {
    driver.RequireStarted("cheat kill");
    const std::vector<std::string> words = Words(arguments);
    if (words.size() > 1 || (words.size() == 1 && words[0] != "headshot")) throw ScriptError("cheat kill: takes only 'headshot'");
    const bool headShot = !words.empty();
    engine::Scene* scene = driver.engine().Scenes().activeScene();
    if (!scene) throw ExpectFailure("cheat kill: no scene");
    const engine::Vec3 from = Player(driver, "cheat kill").transform().position();
    fpskit::EnemyAI* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (fpskit::EnemyAI* enemy : fpskit::EnemyDirector::Of(*scene).LiveEnemies()) {
        // Null entries, dead enemies and those on inactive objects are passed over, so one of them
        // cannot be chosen for being nearest.
        if (!enemy || enemy->IsDead() || !enemy->gameObject().activeInHierarchy()) continue;
        const float distance = glm::distance(enemy->transform().position(), from);
        // Strictly less keeps the first of two equals: distances 12, 7 and 7 choose the second
        // enemy.
        if (distance < best) {
            best = distance;
            nearest = enemy;
        }
    }
    if (!nearest) throw ExpectFailure("cheat kill: no living enemy in play");
    // The kill comes after the loop, so whatever it changes in the list of enemies cannot disturb
    // the walk over it.
    nearest->Kill(headShot);
}

void CheatDamage(ScriptDriver& driver, const std::string& arguments) {
    driver.RequireStarted("cheat damage");
    const std::vector<std::string> words = Words(arguments);
    if (words.size() != 1) throw ScriptError("cheat damage: needs an amount");
    const double amount = Number(words[0], "cheat damage");
    Player(driver, "cheat damage").Damage(static_cast<float>(amount));
}

// Holds the two movement axes for the given time, then releases them. All three words are parsed
// and checked before the input is touched, so a bad one leaves the axes as they were.
void Move(ScriptDriver& driver, const std::string& arguments) {
    driver.RequireStarted("move");
    const std::vector<std::string> words = Words(arguments);
    if (words.size() != 3) throw ScriptError("move: needs FORWARD RIGHT SECONDS");
    const double forward = Number(words[0], "move"), right = Number(words[1], "move");
    if (std::abs(forward) > 1 || std::abs(right) > 1) throw ScriptError("move: FORWARD and RIGHT are from -1 to 1");
    const int frames = FramesFor(words[2], "move");
    engine::InputState& input = driver.engine().CurrentInput();
    input.axes["Vertical"] = static_cast<float>(forward);
    input.axes["Horizontal"] = static_cast<float>(right);
    driver.RunFrames(frames);
    // Without this the pushed axes would be left in the engine's input state for the next
    // command's frames.
    input.axes["Vertical"] = 0;
    input.axes["Horizontal"] = 0;
}

void Look(ScriptDriver& driver, const std::string& arguments) {
    driver.RequireStarted("look");
    const std::vector<std::string> words = Words(arguments);
    if (words.size() != 2) throw ScriptError("look: needs YAW PITCH (degrees)");
    engine::InputState& input = driver.engine().CurrentInput();
    // Both axes are set before the single frame runs, so yaw and pitch reach the game together.
    input.axes["Mouse X"] = static_cast<float>(Number(words[0], "look"));
    input.axes["Mouse Y"] = static_cast<float>(Number(words[1], "look"));
    driver.RunFrames(1);
}

void HoldFire(ScriptDriver& driver, const std::string& arguments) {
    driver.RequireStarted("hold fire");
    const std::vector<std::string> words = Words(arguments);
    if (words.size() != 1) throw ScriptError("hold fire: needs SECONDS");
    const int frames = FramesFor(words[0], "hold fire");
    engine::InputState& input = driver.engine().CurrentInput();
    // Fire goes into both sets before the first frame, so that frame finds the button pressed as
    // well as held.
    input.buttonsHeld.insert("Fire");
    input.buttonsDown.insert("Fire");
    driver.RunFrames(frames);
    // Left in the set, the button would still count as held in the next command's frames.
    input.buttonsHeld.erase("Fire");
}

}  // namespace

void RegisterLevelDriverCommands() {
    ScriptDriver::AddCommand("expect counter", ExpectCounter);
    ScriptDriver::AddCommand("cheat kill", CheatKill);
    ScriptDriver::AddCommand("cheat damage", CheatDamage);
    ScriptDriver::AddCommand("move", Move);
    ScriptDriver::AddCommand("look", Look);
    ScriptDriver::AddCommand("hold fire", HoldFire);
}
