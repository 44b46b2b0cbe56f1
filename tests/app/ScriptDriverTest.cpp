// The driver's exit statuses and messages, and the command line it is started with.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/ScriptDriver.h"
#include "data/ProfileManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

namespace {

// Feeds short scripts to a ScriptDriver and checks the status it returns together with what it
// writes to stderr, then tests the command-line parser on its own. Run stores the captured stderr
// in errors, so the assertions after it see the latest run's output and nothing older. Status 0
// means the script held, 1 that an expectation or action was not met, and 2 that the script was
// malformed or refused. The preference store and the game's records are process-wide: the
// constructor renews them for each test, but Run does not, so several runs in one test share a
// save unless Fresh comes between them.
class ScriptDriverTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture object for each test, so each one starts with an
    // empty save, an empty log and no loaded records. Echoing is turned off so that log lines do
    // not mix with the driver messages captured from stderr.
    ScriptDriverTest() {
        engine::Log::EchoToStderr(false);
        engine::Log::Clear();
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
    }
    ~ScriptDriverTest() override { engine::Log::EchoToStderr(true); }

    // Each call uses a new driver with default options. The name passed with the stream is the
    // prefix of the messages, which is why they are expected to begin with "test.efs:".
    int Run(const std::string& script) {
        ScriptDriver driver{CommandLine{}};
        std::istringstream in(script);
        // Only one stderr capture can be open at a time, so each one must be closed by
        // GetCapturedStderr before the next run starts.
        testing::internal::CaptureStderr();
        const int status = driver.Run(in, "test.efs");
        errors = testing::internal::GetCapturedStderr();
        return status;
    }

    // A new process on an empty save, for cases that must not see each other.
    static void Fresh() {
        // Repeats the constructor's set-up, apart from the echo, which is still off.
        engine::Log::Clear();
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
    }

    // After the same set-up, the right value holds (status 0) and the wrong one fails with the message.
    void ExpectOnlyTheWrongValueFails(const std::string& setUp, const std::string& right, const std::string& wrong,
                                      const std::string& message) {
        // Both runs need a clean start. Without it, lines logged by the first run could make a
        // wrong count of 2 come true in the second.
        Fresh();
        EXPECT_EQ(Run(setUp + right + "\n"), 0) << errors;
        Fresh();
        EXPECT_EQ(Run(setUp + wrong + "\n"), 1);
        // The message is a fragment, so a case can leave out the parts it does not care about,
        // such as the line number.
        EXPECT_NE(errors.find(message), std::string::npos) << errors;
    }

    std::string errors;
};

TEST_F(ScriptDriverTest, ExitStatusTellsMalformedFromUnmet) {
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    // Messages give the position in the source, not the number of steps run: in the nested repeat,
    // the failing expectation is the sixth line of text although the inner body has already run
    // three times. A missing 'end' is reported at its 'repeat', ahead of the complaint that
    // 'frames' would earn before a start. The body of "repeat 0" holds an unknown command and
    // still gives status 0, so commands are judged when they are reached.
    const Case cases[] = {
        {"# only a comment\n\n", 0, ""},
        {"start Menu\nfrobnicate\n", 2, "test.efs:2: unknown command 'frobnicate'"},
        {"start Menu\nframes many\n", 2, "test.efs:2: frames needs a whole number, not 'many'"},
        {"frames 3\n", 2, "test.efs:1: 'frames' needs the game to be started first"},
        {"start Nowhere\n", 2, "test.efs:1: there is no scene named 'Nowhere'; the scenes are Game, Menu, Store, helicopeter"},
        {"start Menu\nexpect scene Store\n", 1, "test.efs:2: expected scene 'Store', found 'Menu'"},
        {"start Menu\nclick NO_SUCH_WORD\n", 1, "test.efs:2: no active, interactable control is bound to or named 'NO_SUCH_WORD'"},
        {"start Menu\nkey NOKEY\n", 2, "test.efs:2: unknown key 'NOKEY'"},
        {"start Menu\nexpect timescale 0.5\n", 1, "test.efs:2: expected time scale 0.5, found 1"},
        {"repeat 2\nframes 1\n", 2, "test.efs:1: 'repeat' has no matching 'end'"},
        {"end\n", 2, "test.efs:1: 'end' without a 'repeat'"},
        {"repeat twice\nend\n", 2, "test.efs:1: repeat needs a whole number, not 'twice'"},
        {"start Menu\nrepeat 2\n  repeat 3\n    frames 1\n  end\n  expect scene Store\nend\n", 1, "test.efs:6: expected scene 'Store'"},
        {"repeat 0\nfrobnicate\nend\nexpect nopref neverSet\n", 0, ""},
    };
    // The cases run one after another on the same save, so the last one relies on no earlier
    // script having stored 'neverSet'.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), c.status);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

TEST_F(ScriptDriverTest, CommandsBeforeStartPrepareTheSave) {
    // None of these commands needs a started scene. A text value runs to the end of the line,
    // spaces included, and an integer entry is compared by its text, so 7 matches "7".
    EXPECT_EQ(Run("set prefint LOCATION_P 7\nset pref pname Ada Lovelace\nexpect pref pname Ada Lovelace\n"
                  "delete pref pname\nexpect nopref pname\nexpect pref LOCATION_P 7\n"),
              0)
        << errors;
    // This second run finds the 7 stored by the first, because the store is kept between runs.
    EXPECT_EQ(Run("expect pref LOCATION_P 8\n"), 1);
    EXPECT_NE(errors.find("expected pref 'LOCATION_P' to be '8', found '7'"), std::string::npos);
}

TEST_F(ScriptDriverTest, BadNumbersAreMalformedLinesWithTheirLineNumber) {
    // These values defeat simple parsing. 18446744073709551616 is 2^64, one more than an unsigned
    // 64-bit number can hold. "0junk" begins with a valid number, so the whole word has to be
    // checked. A nan compares false with every bound, so a plain "less than zero" test would let
    // it through. 100000000 fits in 32 bits and is still refused, so the frame count has a limit
    // of its own.
    const char* const lines[] = {
        "expect played click 18446744073709551616",
        "expect played click -1",
        "expect timescale nan",
        "expect timescale inf",
        "seconds nan",
        "seconds inf",
        "seconds 1e300",
        "seconds -1",
        "seconds 0junk",
        "frames 0junk",
        "frames 99999999999",
        "frames 100000000",
        "expect logcount 1e3 text",
        "expect logcount -2 text",
        "expect drawcalls 0junk",
        "time frames 0",
        "time frames 100000000",
        "move 1 0 nan",
        "hold fire 1e300",
        "look nan 0",
        "cheat damage inf",
        "expect counter cash 0junk",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Run(std::string("start Menu\n") + line + "\n"), 2);
        EXPECT_NE(errors.find("test.efs:2: "), std::string::npos) << errors;
    }
}

// Every kind of expectation fails, with its message and status 1, on a wrong value, and holds on the
// right one: a check that always passed would show here.
TEST_F(ScriptDriverTest, EveryExpectationFailsOnAWrongValueAndHoldsOnTheRightOne) {
    const struct {
        const char* kind;
        // Joined directly to the front of the tested line, so a set-up that is not empty must end
        // with a newline.
        const char* setUp;
        const char* right;
        // Several wrong values are the right one cut short, such as "PLA" for "PLAY" or "Ad" for
        // "Ada", so a check that accepted a mere prefix would fail here.
        const char* wrong;
        // The log rows store isFirstTime 0 so that the records are loaded rather than seeded; only
        // then is the text "True" read as a switch and logged, once for each damaged switch. The
        // drawcalls row shows a lower bound: 0 holds, and 1 fails with "fewer than 1". In the quit
        // row the wrong line fails because the game has ended, before its scene is compared.
        const char* message;
    } cases[] = {
        {"scene", "start Menu\n", "expect scene Menu", "expect scene Store", "expected scene 'Store', found 'Menu'"},
        {"active", "start Menu\n", "expect active PLAY", "expect active ExtiWindow", "expected 'ExtiWindow' active, found it inactive"},
        {"inactive", "start Menu\n", "expect inactive ExtiWindow", "expect inactive PLAY", "expected 'PLAY' inactive, found it active"},
        {"text", "start Menu\n", "expect text PLAY/Text PLAY", "expect text PLAY/Text PLA",
         "expected text of 'PLAY/Text' to be 'PLA', found 'PLAY'"},
        {"pref", "set pref pname Ada\n", "expect pref pname Ada", "expect pref pname Ad", "expected pref 'pname' to be 'Ad', found 'Ada'"},
        {"pref missing", "", "expect nopref pname", "expect pref pname Ada", "found it missing"},
        {"nopref", "set pref pname Ada\n", "expect pref pname Ada", "expect nopref pname", "expected no pref 'pname', found 'Ada'"},
        {"log", "set prefint isFirstTime 0\nset pref sound True\nstart Menu\n", "expect log \"True\" is not a base-10 integer",
         "expect log \"True\" is not a base-10", "expected the log line '\"True\" is not a base-10', found none"},
        {"logcount", "set prefint isFirstTime 0\nset pref sound True\nstart Menu\n",
         "expect logcount 1 \"True\" is not a base-10 integer", "expect logcount 2 \"True\" is not a base-10 integer",
         "' 2 time(s), found it 1 time(s)"},
        {"logcount fewer", "set prefint isFirstTime 0\nset pref sound True\nset pref music True\nstart Menu\n",
         "expect logcount 2 \"True\" is not a base-10 integer", "expect logcount 1 \"True\" is not a base-10 integer",
         "' 1 time(s), found it 2 time(s)"},
        {"timescale", "start Menu\n", "expect timescale 1", "expect timescale 0", "expected time scale 0, found 1"},
        {"heard", "start Menu\nframes 2\n", "expect heard music_menu", "expect unheard music_menu",
         "expected 'music_menu' silent, found it at volume"},
        {"unheard",
         "set prefint isFirstTime 0\nset pref sound 0\nset pref music 1\nset pref isBought_2 1\nset pref ammo_2 100\n"
         "set pref selectedWeapon 2\nset pref selectedMission 1\nstart Game\nframes 2\nclick DisplayNextSentence\n"
         "click DisplayNextSentence\nclick DisplayNextSentence\nframes 1\nad finish skipped\nseconds 3\nhold fire 1\n",
         "expect unheard shot_pistol", "expect heard shot_pistol", "expected 'shot_pistol' heard, found it at volume"},
        {"ad shown", "start Menu\nframes 2\n", "expect ad banner shown", "expect ad interstitial shown",
         "expected the interstitial ad shown, found it hidden"},
        {"ad hidden", "start Menu\nframes 2\n", "expect ad rewarded hidden", "expect ad banner hidden",
         "expected the banner ad hidden, found it shown"},
        {"played", "start Menu\nclick SETTING\n", "expect played click 1", "expect played click 2",
         "expected 'click' played 2 times, found 1"},
        {"url", "start Menu\nclick RATE\n", "expect url https://emberfront.example.com/store", "expect url https://emberfront.example.com",
         "expected the address 'https://emberfront.example.com' to be opened"},
        {"drawcalls", "start Menu\n", "expect drawcalls 0", "expect drawcalls 1", "the last frame took 0 draw calls, fewer than 1"},
        {"quit", "start Menu\nclick EXIT\nclick YES\n", "expect quit", "expect scene Menu", "the game quit here with lines still to run"},
        {"still running", "start Menu\n", "expect scene Menu", "expect quit", "expected the game to have quit, found it still running"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.kind);
        ExpectOnlyTheWrongValueFails(entry.setUp, entry.right, entry.wrong, entry.message);
    }
    // The level's counters, in a level two frames old: right and wrong values and bounds.
    const struct {
        const char* counter;
        const char* right;
        const char* wrong;
        const char* found;
    } counters[] = {
        {"GameState", "0", "3", "0"},       {"totalEnemy", "3", "2", "3"},     {"totalEnemy", ">= 3", "> 3", "3"},
        {"totalEnemy", "< 4", "<= 2", "3"}, {"timer", "0.05", "0.06", "0.05"},
    };
    // The value may carry a comparison, and the message repeats it as written. With three enemies
    // ">= 3" holds while "> 3" fails with "expected counter totalEnemy to be > 3, found 3".
    for (const auto& entry : counters) {
        const std::string counter = std::string("expect counter ") + entry.counter + " ";
        SCOPED_TRACE(counter + entry.wrong);
        // The two frames are part of the set-up because the timer row depends on them: it expects
        // 0.05 after exactly that many.
        ExpectOnlyTheWrongValueFails("start Game\nframes 2\n", counter + entry.right, counter + entry.wrong,
                                     std::string("expected counter ") + entry.counter + " to be " + entry.wrong + ", found " + entry.found);
    }
}

TEST_F(ScriptDriverTest, TimedFramesRunAndSayHowFastTheyWere) {
    // Captures stdout while Run captures stderr; the two streams have separate captures, so they
    // can overlap.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run("start Menu\ntime frames 3\nclick STORE\nexpect scene Store\ntime frames 2\n"), 0) << errors;
    const std::string printed = testing::internal::GetCapturedStdout();
    // The measured times differ from run to run, so only the fixed words, the frame count and the
    // scene name are compared. The second block has to name Store, the scene entered by the click
    // between the two timings.
    EXPECT_NE(printed.find("timed 3 frames of Menu: "), std::string::npos) << printed;
    EXPECT_NE(printed.find("timed 2 frames of Store: "), std::string::npos) << printed;
    EXPECT_NE(printed.find(" ms a frame, "), std::string::npos) << printed;
}

TEST_F(ScriptDriverTest, QuitWithLinesLeftFailsUnlessTheScriptExpectsIt) {
    // Comments and blank lines after the quit do not count as lines still to run.
    EXPECT_EQ(Run("start Menu\nclick EXIT\nclick YES\n# nothing more to do\n\n"), 0) << errors;
    EXPECT_EQ(Run("start Menu\nclick EXIT\nclick YES\nexpect scene nowhere\n"), 1);
    EXPECT_NE(errors.find("test.efs:3: the game quit here with lines still to run (line 4: 'expect scene nowhere')"), std::string::npos)
        << errors;
    // After "expect quit" the script may go on to inspect the save the game left behind.
    EXPECT_EQ(Run("start Menu\nclick EXIT\nclick YES\nexpect quit\nexpect pref isFirstTime 0\n"), 0) << errors;
    // The same script with a wrong value fails, which proves that lines after "expect quit" are
    // really run and not skipped.
    EXPECT_EQ(Run("start Menu\nclick EXIT\nclick YES\nexpect quit\nexpect pref isFirstTime 1\n"), 1);
}

TEST_F(ScriptDriverTest, OversizedScriptIsRefusedBeforeItFillsTheMemory) {
    // 2 MiB is twice the limit of 1024 KiB. The text is one long comment that would do nothing if
    // it were run, so the size alone causes the refusal.
    std::istringstream huge(std::string(2 * 1024 * 1024, '#'));
    ScriptDriver driver{CommandLine{}};
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.Run(huge, "big.efs"), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("big.efs: the script is longer than 1024 KiB"), std::string::npos);

    CommandLine endless;
    // This device never ends and never yields a newline, so a reader that fetched the whole file,
    // or even one whole line, before checking the size would never return.
    endless.script = "/dev/zero";
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunScript(endless), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("longer than"), std::string::npos);
}

TEST_F(ScriptDriverTest, CaptureThatCannotBeMadeLeavesTheNamedFileAlone) {
    const std::string path = (std::filesystem::temp_directory_path() / "ember-capture-keep.png").string();
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the script runs.
    std::ofstream(path) << "the player's own picture";
    EXPECT_EQ(Run("start Menu\ncapture " + path + "\n"), 1);
    std::ifstream in(path);
    std::string kept;
    std::getline(in, kept);
    // A capture that opened or truncated its target before it had an image to write would leave
    // this text empty.
    EXPECT_EQ(kept, "the player's own picture");
    std::filesystem::remove(path);
}

TEST(CommandLineTest, ParsesOptionsAndRejectsWrongOnes) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {{"--headless", "--data-dir", "/tmp/x", "--seed", "42"}, true, ""},
        {{"--window", "1920x1080", "--no-vsync", "--show-fps"}, true, ""},
        {{"--window", "huge"}, false, "--window needs WIDTHxHEIGHT"},
        {{"--seed", "-3"}, false, "--seed needs a whole number"},
        {{"--data-dir"}, false, "--data-dir needs a value"},
        {{"--autoplay", "0"}, false, "--autoplay needs a number of missions"},
        {{"--frames", "300"}, true, ""},
        {{"--frames", "0"}, false, "--frames needs a number of frames"},
        {{"--fly"}, false, "unknown option '--fly'"},
    };
    for (const Case& c : cases) {
        // Parse takes the char** form of main, hence the casts. The pointers stay valid because
        // the strings belong to the case. Unlike main's argv, the vector has no null pointer at
        // its end, so parsing has to stop by the count.
        std::vector<char*> argv{const_cast<char*>("emberfront")};
        for (const auto& arg : c.args) argv.push_back(const_cast<char*>(arg.c_str()));
        std::string error;
        const auto line = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
        // A refusal shows as an empty result, with the reason left in error.
        EXPECT_EQ(line.has_value(), c.ok) << c.args.front();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    char* argv[] = {const_cast<char*>("emberfront"), const_cast<char*>("--seed"), const_cast<char*>("42"),
                    const_cast<char*>("--window"), const_cast<char*>("1920x1080")};
    // The count of 5 includes the program name in front of the two options and their values.
    const auto line = CommandLine::Parse(5, argv, error);
    // Stops the test if parsing failed, because the lines below dereference the result.
    ASSERT_TRUE(line);
    EXPECT_EQ(line->seed, 42u);
    EXPECT_EQ(line->windowWidth, 1920);
    EXPECT_EQ(line->windowHeight, 1080);
}

}  // namespace
