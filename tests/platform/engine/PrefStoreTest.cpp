// The preference store: typed entries, and a save file that survives crashes and damage.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Puts the memory and SQLite preference stores through one shared set of tests, then tests what
// only a file can suffer: reopening, a killed process, damage and an unusable path. Each test
// works in its own temporary directory, which this class creates and removes. The fixtures clear
// the engine log first, so the tests can count its lines: none for normal use, one for each
// damaged file or fallback. The last test covers the static PlayerPrefs front.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "ember-prefs-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string of its own.
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which matters inside
        // a destructor.
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the directory while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void WriteBytes(const std::string& path, const std::string& bytes) {
    // Truncation drops the old content, so a shorter text leaves no tail of the earlier file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> LogTexts() {
    std::vector<std::string> texts;
    for (const LogLine& line : Log::Lines()) {
        texts.push_back(line.text);
    }
    return texts;
}

// Holds a way to make a store rather than a store, so each test gets a fresh one in its own
// directory.
struct StoreMaker {
    const char* name;
    std::function<std::unique_ptr<PrefStore>(const TempDir&)> make;
};

// googletest finds this by the type's namespace; without it, a failure would print the raw bytes
// of the struct.
void PrintTo(const StoreMaker& maker, std::ostream* out) { *out << maker.name; }

const StoreMaker kStores[] = {
    {"Memory", [](const TempDir&) { return MakeMemoryPrefStore(); }},
    {"Sqlite", [](const TempDir& dir) { return OpenSqlitePrefStore(dir.File("save.db")); }},
};

class PrefStoreKindsTest : public testing::TestWithParam<StoreMaker> {
protected:
    void SetUp() override {
        Log::EchoToStderr(false);
        Log::Clear();
        // Opened after the log is cleared, so a line written while opening would be noticed too.
        store = GetParam().make(dir);
    }

    // Declared before the store: members are destroyed in reverse, so the file is closed before
    // its directory is removed.
    TempDir dir;
    std::unique_ptr<PrefStore> store;
};

TEST_P(PrefStoreKindsTest, MissingKeysAndOtherKindsReadAsTheDefault) {
    EXPECT_EQ(store->GetString("name", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("count", -7), -7);
    EXPECT_FALSE(store->HasKey("name"));

    // The text looks like a number on purpose: the kind of the entry decides what a read gives,
    // not its content.
    store->SetString("name", "42");
    store->SetInt("count", 42);
    EXPECT_EQ(store->GetInt("name", -1), -1) << "an integer read of a text entry is not a parse";
    EXPECT_EQ(store->GetString("count", "none"), "none");
    EXPECT_EQ(store->GetString("name", ""), "42");
    EXPECT_EQ(store->GetInt("count", 0), 42);
    EXPECT_TRUE(LogTexts().empty());
}

TEST_P(PrefStoreKindsTest, WriteReplacesTheEntryWhateverItsKind) {
    store->SetString("key", "text");
    store->SetInt("key", INT32_MIN);
    EXPECT_EQ(store->GetInt("key", 0), INT32_MIN);
    EXPECT_EQ(store->GetString("key", "gone"), "gone");

    // The length is given because a string made from the bare literal would end at the zero byte.
    store->SetString("key", std::string("a\0b", 3));
    EXPECT_EQ(store->GetString("key", ""), std::string("a\0b", 3));
    EXPECT_EQ(store->GetInt("key", 5), 5);
    // Three writes under one key leave one entry, so a change of kind does not add a second.
    EXPECT_EQ(store->Entries().size(), 1u);
}

TEST_P(PrefStoreKindsTest, DeleteRemovesOnlyThatKey) {
    store->SetString("a", "1");
    store->SetInt("b", 2);
    store->DeleteKey("a");
    store->DeleteKey("never-written");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("a", "missing"), "missing");
    EXPECT_TRUE(store->HasKey("b"));
}

TEST_P(PrefStoreKindsTest, EntriesComeSortedByKeyWithTheirKinds) {
    store->SetString("ammo_10", "5");
    store->SetInt("Zeta", 9);
    store->SetString("ammo_2", "100");
    store->SetString("", "empty key");

    const std::vector<PrefEntry> entries = store->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "");
    // Keys sort by byte: capital "Z" comes before small "a", and "ammo_10" before "ammo_2" because
    // "1" is less than "2". The empty key is valid and comes first.
    EXPECT_EQ(entries[1].key, "Zeta");
    EXPECT_EQ(entries[1].kind, PrefKind::Integer);
    EXPECT_EQ(entries[1].integer, 9);
    EXPECT_EQ(entries[2].key, "ammo_10");
    EXPECT_EQ(entries[3].key, "ammo_2");
    EXPECT_EQ(entries[3].kind, PrefKind::Text);
    EXPECT_EQ(entries[3].text, "100");
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreKindsTest, testing::ValuesIn(kStores),
                         [](const testing::TestParamInfo<StoreMaker>& info) { return info.param.name; });

class SqlitePrefStoreTest : public testing::Test {
protected:
    void SetUp() override {
        Log::EchoToStderr(false);
        Log::Clear();
    }

    // The damaged save files set aside, without their -wal and -shm companions.
    std::vector<std::string> AsideNames() const {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(dir.Path())) {
            const std::string name = item.path().filename().string();
            if (name.starts_with("save.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    // Built from dir, so it has to stay declared after it.
    const std::string path = dir.File("save.db");
};

TEST_F(SqlitePrefStoreTest, FlushedEntriesSurviveReopening) {
    {
        const auto store = OpenSqlitePrefStore(path);
        store->SetString("pname", "Player");
        store->SetInt("isFirstTime", 0);
        store->Flush();
    }
    const auto reopened = OpenSqlitePrefStore(path);
    EXPECT_EQ(reopened->GetString("pname", ""), "Player");
    EXPECT_EQ(reopened->GetInt("isFirstTime", 1), 0);
    EXPECT_TRUE(LogTexts().empty());
}

// The game flushes only when seeding; every other write must survive the process being killed.
TEST_F(SqlitePrefStoreTest, WriteSurvivesKillRightAfterItReturns) {
    {
        // Closed before the fork, because an SQLite connection must not be carried into a child
        // process.
        const auto store = OpenSqlitePrefStore(path);
        store->SetString("cash", "10");
        store->Flush();
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const auto store = OpenSqlitePrefStore(path);
        // No Flush follows in the child, so each write has to reach the file before its call
        // returns.
        store->SetString("cash", "250");
        store->DeleteKey("never-there");
        store->SetInt("LOCATION_P", 3);
        // This signal cannot be caught, so no destructor or exit handler gets a chance to finish
        // the writes.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died from the signal; a normal exit would prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    const auto reopened = OpenSqlitePrefStore(path);
    EXPECT_EQ(reopened->GetString("cash", ""), "250");
    EXPECT_EQ(reopened->GetInt("LOCATION_P", 0), 3);
    EXPECT_TRUE(LogTexts().empty());
}

std::string ValidDatabaseBytes(const std::string& scratch) {
    {
        const auto store = OpenSqlitePrefStore(scratch);
        // 400 values of 40 characters come to 16,000 bytes, enough for a file that can be cut well
        // past its header.
        for (int i = 0; i < 400; ++i) {
            store->SetString("key_" + std::to_string(i), std::string(40, 'x'));
        }
        store->Flush();
    }
    // Read after the store has closed, since closing the last connection moves any write-ahead log
    // into the main file.
    std::ifstream in(scratch, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& path, const std::string& scratch)> damage;
};

const DamageCase kDamage[] = {
    {"GarbageBytes",
     [](const std::string& path, const std::string&) { WriteBytes(path, std::string(5000, '\x5a') + "not a db"); }},
    {"TruncatedHeader",
     [](const std::string& path, const std::string& scratch) {
         // An SQLite header is 100 bytes long, so 60 bytes cut it short.
         WriteBytes(path, ValidDatabaseBytes(scratch).substr(0, 60));
     }},
    {"TruncatedPages",
     [](const std::string& path, const std::string& scratch) {
         const std::string bytes = ValidDatabaseBytes(scratch);
         // Half the file plus 100 bytes keeps the header whole but ends in the middle of a page,
         // so the loss shows only beyond the header.
         WriteBytes(path, bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"ForeignTable",
     [](const std::string& path, const std::string&) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         // A sound database with a table of the right name but the wrong columns, so a check of
         // the file format alone would let it through.
         sqlite3_exec(db, "CREATE TABLE prefs (something_else BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

// Test listings show the case's name, not its bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class DamagedSaveTest : public SqlitePrefStoreTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSaveTest, IsMovedAsideLoggedAndReplacedByAnEmptyStore) {
    GetParam().damage(path, dir.File("scratch.db"));
    // Some cases open a store of their own to get valid bytes, so the log starts afresh here.
    Log::Clear();

    const auto store = OpenSqlitePrefStore(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Entries().empty());

    const std::vector<std::string> aside = AsideNames();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(fs::exists(dir.File(aside[0])));
    const std::vector<std::string> lines = LogTexts();
    ASSERT_EQ(lines.size(), 1u);
    // The line has to give the full path of the file set aside, so that a player's data can still
    // be found.
    EXPECT_NE(lines[0].find(dir.File(aside[0])), std::string::npos) << lines[0];

    // The fresh store is a real file again, not one kept in memory.
    store->SetString("cash", "7");
    const auto reopened = OpenSqlitePrefStore(path);
    EXPECT_EQ(reopened->GetString("cash", ""), "7");
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedSaveTest, testing::ValuesIn(kDamage),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(SqlitePrefStoreTest, DamagedFileAndItsCompanionsGoAsideTogetherUnderANewName) {
    WriteBytes(path, "garbage");
    WriteBytes(path + "-wal", "old log");
    // The store is a temporary: opening it moves the first garbage aside, and it closes at the end
    // of the statement, before the path is overwritten again.
    OpenSqlitePrefStore(path)->SetString("a", "1");
    WriteBytes(path, "garbage again");

    const auto second = OpenSqlitePrefStore(path);
    // The second move must not overwrite the first one, even within the same second.
    const std::vector<std::string> aside = AsideNames();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(LogTexts().size(), 2u);
    const auto hasOldLog = [&](const std::string& name) {
        // A missing file leaves the text empty and so counts as no match.
        std::ifstream in(dir.File(name + "-wal"));
        std::string text;
        std::getline(in, text);
        return text == "old log";
    };
    EXPECT_TRUE(hasOldLog(aside[0]) || hasOldLog(aside[1])) << "the log goes aside untouched, beside its file";
}

TEST_F(SqlitePrefStoreTest, UnusablePlaceFallsBackToMemoryWithALogLine) {
    // A plain file stands where a directory would be needed, so no database can be created below
    // it.
    WriteBytes(dir.File("not-a-folder"), "file");
    const std::string impossible = dir.File("not-a-folder") + "/save.db";

    const auto store = OpenSqlitePrefStore(impossible);
    ASSERT_TRUE(store);
    store->SetInt("number", 4);
    EXPECT_EQ(store->GetInt("number", 0), 4);
    EXPECT_EQ(LogTexts().size(), 1u);
    // The fallback must leave the file that is in the way untouched.
    EXPECT_TRUE(fs::is_regular_file(dir.File("not-a-folder")));
}

TEST(PlayerPrefsTest, ForwardsToTheInstalledStoreAndHandsBackThePreviousOne) {
    auto first = MakeMemoryPrefStore();
    // Taken before the move, which empties the owning pointer; it serves only to recognise the
    // same store later.
    PrefStore* const firstRaw = first.get();
    PlayerPrefs::Use(std::move(first));
    PlayerPrefs::SetString("pname", "Ada");
    PlayerPrefs::SetInt("number", 3);

    // Ownership of the old store comes back to the caller, so its entries stay readable while the
    // new one starts empty.
    const auto previous = PlayerPrefs::Use(MakeMemoryPrefStore());
    EXPECT_EQ(previous.get(), firstRaw);
    EXPECT_EQ(previous->GetString("pname", ""), "Ada");
    EXPECT_FALSE(PlayerPrefs::HasKey("pname"));
    EXPECT_EQ(PlayerPrefs::GetInt("number"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("pname"), "");
}

}  // namespace
}  // namespace engine
