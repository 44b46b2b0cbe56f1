// The driver's exit statuses and messages, and the command line it is started with.
#include <sstream>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/ScriptDriver.h"
#include "data/ProfileManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

namespace {

class ScriptDriverTest : public ::testing::Test {
protected:
    ScriptDriverTest() {
        engine::Log::EchoToStderr(false);
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
    }
    ~ScriptDriverTest() override { engine::Log::EchoToStderr(true); }

    int Run(const std::string& script) {
        ScriptDriver driver{CommandLine{}};
        std::istringstream in(script);
        testing::internal::CaptureStderr();
        const int status = driver.Run(in, "test.efs");
        errors = testing::internal::GetCapturedStderr();
        return status;
    }

    std::string errors;
};

TEST_F(ScriptDriverTest, ExitStatusTellsMalformedFromUnmet) {
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), c.status);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
}

TEST_F(ScriptDriverTest, CommandsBeforeStartPrepareTheSave) {
    EXPECT_EQ(Run("set prefint LOCATION_P 7\nset pref pname Ada Lovelace\nexpect pref pname Ada Lovelace\n"
                  "delete pref pname\nexpect nopref pname\nexpect pref LOCATION_P 7\n"),
              0)
        << errors;
    EXPECT_EQ(Run("expect pref LOCATION_P 8\n"), 1);
    EXPECT_NE(errors.find("expected pref 'LOCATION_P' to be '8', found '7'"), std::string::npos);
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
        {{"--fly"}, false, "unknown option '--fly'"},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("emberfront")};
        for (const auto& arg : c.args) argv.push_back(const_cast<char*>(arg.c_str()));
        std::string error;
        const auto line = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
        EXPECT_EQ(line.has_value(), c.ok) << c.args.front();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    char* argv[] = {const_cast<char*>("emberfront"), const_cast<char*>("--seed"), const_cast<char*>("42"),
                    const_cast<char*>("--window"), const_cast<char*>("1920x1080")};
    const auto line = CommandLine::Parse(5, argv, error);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->seed, 42u);
    EXPECT_EQ(line->windowWidth, 1920);
    EXPECT_EQ(line->windowHeight, 1080);
}

}  // namespace
