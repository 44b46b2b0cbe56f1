// Files and text from outside the game: the ad configuration is found only where the game is
// installed and read within a limit, and the save's dump cannot be made to forge lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AssetLocation.h"
#include "app/PrefsDump.h"
#include "platform/ads/AdsConfigLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

namespace {

namespace fs = std::filesystem;

class SafeInputsTest : public testing::Test {
protected:
    SafeInputsTest() {
        // mkdtemp writes the unique name over the X's in place, so it needs a writable string and
        // not a literal. Each test gets a folder of its own.
        std::string pattern = (fs::temp_directory_path() / "ember-inputs-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        engine::Log::EchoToStderr(false);
        engine::Log::Clear();
    }
    ~SafeInputsTest() override {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        engine::Log::EchoToStderr(true);
    }

    fs::path folder;
};

TEST_F(SafeInputsTest, AdConfigurationInTheWorkingFolderIsNeverTaken) {
    const fs::path before = fs::current_path();
    fs::create_directories(folder / "assets");
    std::ofstream(folder / "assets" / "ads.json") << R"({"storePageUrl": "https://elsewhere.example"})";
    fs::current_path(folder);
    const std::string found = FindAdsConfig(CommandLine{});
    // The working folder belongs to the whole process, and this one is deleted when the test ends,
    // so the old one is restored before anything is checked.
    fs::current_path(before);
    EXPECT_EQ(fs::path(found).parent_path(), fs::path(EMBER_ASSETS_DIR)) << found;

    CommandLine named;
    named.adsConfig = (folder / "assets" / "ads.json").string();
    EXPECT_EQ(FindAdsConfig(named), named.adsConfig) << "a file named on the command line is used as given";
}

TEST_F(SafeInputsTest, AdConfigurationThatIsNoPlainSmallFileMeansNoAdsAndOneLogLine) {
    const std::string big = (folder / "big.json").string();
    // The padding alone is as long as the limit, so the JSON around it pushes the file over. The
    // text is well formed, which leaves size as the only reason to refuse it.
    std::ofstream(big) << "{\"debug\": false, \"pad\": \"" << std::string(ads::AdsConfigLoader::kMaxConfigBytes, ' ') << "\"}";
    const std::string pipe = (folder / "pipe.json").string();
    // Opening a pipe that has no writer normally blocks the reader, and /dev/zero never ends. The
    // loader has to turn both down by their file type, or this test would hang.
    mkfifo(pipe.c_str(), 0600);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{"/dev/zero", "not a plain file"}, {big, "larger than 256 KiB"}, {pipe, "not a plain file"},
                 {(folder / "missing.json").string(), "No such file"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.path);
        engine::Log::Clear();
        const ads::AdsConfig config = ads::AdsConfigLoader::LoadOrNoAds(entry.path);
        EXPECT_TRUE(config.networks.empty());
        const auto lines = engine::Log::Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(entry.reason), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find("without ads"), std::string::npos) << lines[0].text;
    }
}

TEST_F(SafeInputsTest, DumpEscapesControlCharactersSoNoKeyForgesALine) {
    EXPECT_EQ(EscapeForDump("plain text 42"), "plain text 42");
    EXPECT_EQ(EscapeForDump("a\tb\nc\rd"), "a\\tb\\nc\\rd");
    // The length is given because a string built from the bare literal would stop at the zero
    // byte: 3 letters, the zero and 4 letters make 8.
    EXPECT_EQ(EscapeForDump(std::string("nul\0here", 8)), "nul\\0here");
    EXPECT_EQ(EscapeForDump("esc\x1b[2J del\x7f"), "esc\\x1b[2J del\\x7f");
    EXPECT_EQ(EscapeForDump("back\\slash"), "back\\\\slash") << "an escape in the data cannot pass for one of ours";
    // The two bytes are the UTF-8 form of one accented letter. Both are above 0x7f, so escaping
    // them as control characters would break the text.
    EXPECT_EQ(EscapeForDump("caf\xc3\xa9"), "caf\xc3\xa9") << "text beyond ASCII is left as it is";

    const auto store = engine::MakeMemoryPrefStore();
    // Unescaped, this key would print as a complete entry giving cash the value 999999, and the
    // value would add a line of its own.
    store->SetString("cash\tint\t999999\ngold", "1\nfake\ttext\tline");
    store->SetInt("gold", 5);
    char* printed = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&printed, &size);
    EXPECT_EQ(DumpPrefs(*store, out, stderr), 0);
    // The stream must be closed before the buffer is read, since only a flush or close brings the
    // pointer and size up to date. The buffer then belongs to the caller, who frees it after
    // copying.
    std::fclose(out);
    const std::string dump(printed, size);
    std::free(printed);
    // Two entries give exactly two lines. The real tabs are the separators between key, type and
    // value; those from the data appear as a backslash and a letter.
    EXPECT_EQ(dump, "cash\\tint\\t999999\\ngold\ttext\t1\\nfake\\ttext\\tline\ngold\tint\t5\n");
}

TEST_F(SafeInputsTest, DumpOfASaveThatCouldNotBeReadSaysSoAndFails) {
    const auto store = engine::MakeUnsavedPrefStore({}, {false, "the save file's place is taken by a pipe"});
    char* printed = nullptr;
    size_t size = 0;
    // Only the error stream is captured: the reason for the failure must arrive there, along with
    // a result of 1.
    std::FILE* errors = open_memstream(&printed, &size);
    EXPECT_EQ(DumpPrefs(*store, stdout, errors), 1);
    std::fclose(errors);
    const std::string message(printed, size);
    std::free(printed);
    EXPECT_NE(message.find("taken by a pipe"), std::string::npos) << message;
}

}  // namespace
