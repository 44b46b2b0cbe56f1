// Saves in the states a player's machine can leave them in: each keeps the player's progress readable,
// says why it cannot be written when it cannot, and never waits forever or wipes anything.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/engine/Audio.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/PrefTransaction.h"
#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Puts a save file into awkward states (a half-finished write, a wrong file type, read-only, a
// full disk, a lock, odd rows) and checks what the store reads, reports and later writes. Each
// test works in a temporary folder that is removed with its owner, and usually reopens the file
// through a second store to see what really reached the disk. States that need mounts run in a
// forked child, which reports failures as text because its test assertions would be lost with it.
// The last tests use the static PlayerPrefs and a sync hook to check when a purchase counts as
// durable.
class SaveFolder {
public:
    SaveFolder() {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so the pattern
        // has to be a writable string.
        std::string pattern = (fs::temp_directory_path() / "ember-save-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~SaveFolder() {
        // A test may have taken write permission from the folder, and without it the entries
        // inside cannot be removed, so the owner's rights come back first. The error_code
        // overloads keep a failed cleanup from throwing out of the destructor.
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    // A copy would own the same directory, and the first of the two to be destroyed would delete
    // it under the other.
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const fs::path& Path() const { return path_; }
    std::string Save() const { return (path_ / "save.db").string(); }

private:
    fs::path path_;
};

// A save with some progress in it, closed cleanly.
void WriteProgress(const std::string& path) {
    const auto store = OpenSqlitePrefStore(path);
    store->SetString("cash", "123456");
    store->SetString("isBought_3", "1");
    store->SetInt("isFirstTime", 0);
    store->Flush();
}

// Searches for a substring in the lines the log holds at this moment, so a test that cares about
// when a line appeared must clear the log beforehand.
bool Logged(const std::string& part) {
    for (const LogLine& line : Log::Lines()) {
        if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
}

// Runs a check in a child process with a mount namespace of its own, so mounts made there (a small
// disk, a read-only folder) vanish with it; the check's failure text comes back through a pipe.
std::string InPrivateMounts(const std::function<std::string()>& check) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::string failure;
        // A new namespace may still share mount events with its parent. Marking the whole tree
        // private keeps the child's mounts from spreading back. Both calls need privileges, and
        // where they are refused the answer is the word "skip", which callers compare exactly and
        // turn into a skipped test.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            failure = "skip";
        } else {
            failure = check();
        }
        const ssize_t ignored = write(pipeEnds[1], failure.data(), failure.size());
        (void)ignored;
        // Ends the child without returning into the test. Otherwise its copy of the stack would
        // unwind, and its SaveFolder would delete the directory the parent is still using.
        _exit(0);
    }
    // The parent must give up its own write end. The read loop below ends at end of file, which
    // comes only when no process holds that end open.
    close(pipeEnds[1]);
    std::string failure;
    char buffer[512];
    // A read may return any part of the text, so pieces are appended until read gives 0 at end of
    // file or -1 on an error.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) failure.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    // Collects the finished child so that it does not stay behind as a zombie.
    waitpid(child, &status, 0);
    return failure;
}

// Success is the empty string, so results can be joined with + and the sum is empty exactly when
// each check held. A failed check adds its own line.
std::string Expect(bool holds, const std::string& what) { return holds ? std::string() : what + "\n"; }

// The progress read back from a store that cannot save, and the reason it gives.
std::string ReadsProgressButCannotSave(PrefStore& store, const std::string& words) {
    const SaveState state = store.State();
    return Expect(store.GetString("cash", "") == "123456", "cash is " + store.GetString("cash", "<missing>")) +
           Expect(store.GetString("isBought_3", "") == "1", "the shotgun is not owned") +
           Expect(state.readable, "the state says the save was not read") +
           Expect(state.cannotSave.find(words) != std::string::npos, "the reason is '" + state.cannotSave + "'");
}

class SaveFileTest : public testing::Test {
protected:
    void SetUp() override {
        Log::EchoToStderr(false);
        // The log outlives a single test, so lines left by an earlier one could satisfy Logged
        // here.
        Log::Clear();
    }

    SaveFolder folder;
};

TEST_F(SaveFileTest, HotRollbackJournalIsRolledBackAndTheSaveStaysInUse) {
    {
        // A first launch cut short in the middle of a write, before the log mode was set: the file and
        // its rollback journal as the kill left them.
        sqlite3* db = nullptr;
        sqlite3_open(folder.Save().c_str(), &db);
        // The first rows are committed on their own, then a transaction is opened and left open.
        // With a cache of one page, SQLite has to spill changed pages into the database file
        // before any commit, which is what makes the journal necessary for recovery.
        sqlite3_exec(db,
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text_value TEXT,"
                     " int_value INTEGER) WITHOUT ROWID;"
                     "INSERT INTO prefs VALUES ('cash', 0, '123456', NULL);"
                     "PRAGMA cache_size = 1; BEGIN;",
                     nullptr, nullptr, nullptr);
        // About 200 KB of rows, far more than the one-page cache can hold, so uncommitted pages
        // reach the file.
        for (int i = 0; i < 2000; ++i) {
            const std::string insert = "INSERT INTO prefs VALUES ('k" + std::to_string(i) + "', 0, '" + std::string(100, 'x') + "', NULL)";
            sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr);
        }
        // The unfinished transaction overwrites the old progress too, so a store that ignored the
        // journal could read 0 in place of 123456.
        sqlite3_exec(db, "UPDATE prefs SET text_value = '0' WHERE key = 'cash'", nullptr, nullptr, nullptr);
        // Both copies are taken while the transaction is open, because closing the connection
        // rolls it back and removes the journal. Only after the close are they renamed over the
        // real names. The journal's name must be the database's name plus "-journal", or SQLite
        // would not find it.
        fs::copy_file(folder.Save(), folder.Save() + ".cut");
        fs::copy_file(folder.Save() + "-journal", folder.Save() + ".cut-journal");
        sqlite3_close(db);
        fs::rename(folder.Save() + ".cut", folder.Save());
        fs::rename(folder.Save() + ".cut-journal", folder.Save() + "-journal");
    }
    ASSERT_TRUE(fs::exists(folder.Save() + "-journal"));

    {
        const auto store = OpenSqlitePrefStore(folder.Save());
        EXPECT_EQ(store->GetString("cash", ""), "123456");
        EXPECT_FALSE(store->HasKey("k5")) << "the cut-short write is rolled back";
        EXPECT_EQ(store->State().cannotSave, "");
        // Recovery must leave a save that can be written. The store goes out of scope after this
        // change, and a fresh one has to read 7 from the file.
        store->SetString("cash", "7");
    }
    EXPECT_EQ(OpenSqlitePrefStore(folder.Save())->GetString("cash", ""), "7") << "the save is written again";
    EXPECT_FALSE(Logged("memory"));
}

TEST_F(SaveFileTest, SomethingThatIsNotAFileIsRefusedAtOnceAndLeftAlone) {
    // Each case pairs a way to occupy the save's path with the words the reason must contain. A
    // plain open could hang on the pipe, which waits for a partner at its other end, and reading
    // the device would never reach an end.
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* words;
    } cases[] = {
        {"pipe", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "a pipe"},
        {"folder",
         [](const std::string& path) {
             fs::create_directory(path);
             std::ofstream(path + "/inside.txt") << "keep me";
         },
         "a folder"},
        {"device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }, "a device"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        Log::Clear();
        // Each case needs its own folder, since the object it creates takes the save's path.
        SaveFolder place;
        entry.make(place.Save());
        const auto store = OpenSqlitePrefStore(place.Save());
        const SaveState state = store->State();
        EXPECT_FALSE(state.readable);
        EXPECT_NE(state.cannotSave.find(entry.words), std::string::npos) << state.cannotSave;
        EXPECT_TRUE(Logged(entry.words));
        // symlink_status looks at the link itself. For the device case this proves that the link
        // is still there, where following it would only show that /dev/zero exists.
        EXPECT_TRUE(fs::exists(fs::symlink_status(place.Save()))) << "nothing is moved or deleted";
        store->SetString("cash", "5");
        EXPECT_EQ(store->GetString("cash", ""), "5") << "the run goes on in memory";
    }
}

TEST_F(SaveFileTest, ReadOnlySaveKeepsTheRealProgressAndSaysWhy) {
    WriteProgress(folder.Save());
    // Root is not stopped by permission bits, so chmod can produce the read-only state only for an
    // ordinary user. Root gets a read-only mount instead.
    if (geteuid() != 0) {
        fs::permissions(folder.Save(), fs::perms::owner_read);
        // Execute permission stays so that the file can still be reached by its path. Without
        // write permission on the folder, no journal or other side file can be created either.
        fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        const auto store = OpenSqlitePrefStore(folder.Save());
        EXPECT_EQ(ReadsProgressButCannotSave(*store, "cannot be written"), "");
        return;
    }
    const std::string failure = InPrivateMounts([&] {
        const std::string where = folder.Path().string();
        // Two calls are needed because Linux ignores the read-only flag when a bind mount is first
        // made. The folder is bound onto itself, then that mount alone is remounted read-only.
        if (mount(where.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, where.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            return std::string("skip");
        }
        const auto store = OpenSqlitePrefStore(folder.Save());
        const std::string read = ReadsProgressButCannotSave(*store, "cannot be written");
        store->SetString("cash", "1");
        return read + Expect(store->GetString("cash", "") == "1", "this run's change is not kept in memory");
    });
    if (failure == "skip") GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(failure, "");
}

// Made read-only while the game runs (a chmod, or the folder remounted read-only, which is what root
// meets): a purchase is refused whole, in memory too, and goes through once the save is writable again.
TEST_F(SaveFileTest, SaveMadeReadOnlyDuringPlayRefusesThePurchaseUntilItIsWritableAgain) {
    WriteProgress(folder.Save());
    const std::string where = folder.Path().string();
    const bool asRoot = geteuid() == 0;
    const auto readOnly = [&](const bool on) {
        if (!asRoot) {
            fs::permissions(folder.Save(), on ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write);
            return true;
        }
        // Unmounting uncovers the same folder underneath, which was writable throughout.
        if (!on) return umount(where.c_str()) == 0;
        return mount(where.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               mount(nullptr, where.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    };
    const auto buy = [](const std::string& cash) {
        // The value -1 means the callback did not run, 0 that the purchase was refused and 1 that
        // it was written. It is returned straight after Commit, so the expected 0 and 1 also
        // require the answer to arrive inside that call.
        int heard = -1;
        PrefTransaction purchase(Durability::SurvivesPowerLoss, IfRefused::Discard);
        PlayerPrefs::SetString("cash", cash);
        PlayerPrefs::SetString("isBought_4", "1");
        purchase.Commit([&](const bool written) { heard = written; });
        return heard;
    };
    const auto check = [&] {
        // The store is opened while the file is still writable, so the change to read-only happens
        // under a running store and not at its start.
        PlayerPrefs::Use(OpenSqlitePrefStore(folder.Save()));
        if (!readOnly(true)) return std::string("skip");
        // One statement each: the operands of + run in no fixed order.
        std::string result = Expect(buy("100") == 0, "the purchase was not refused");
        // With IfRefused::Discard both halves of the purchase are undone in memory: cash goes from
        // 100 back to 123456 and the item's key is gone. Nothing stays queued, so the player has
        // to buy again.
        result += Expect(PlayerPrefs::GetString("cash", "") == "123456", "memory kept the refused price") +
                  Expect(!PlayerPrefs::HasKey("isBought_4"), "memory kept the refused item") +
                  Expect(PlayerPrefs::State().cannotSave == "the save file cannot be written (it is read-only)",
                         "the reason is '" + PlayerPrefs::State().cannotSave + "'") +
                  Expect(!PlayerPrefs::State().waiting, "a refused purchase waits to be written");
        if (!readOnly(false)) return result + "the save did not become writable again\n";
        result += Expect(buy("100") == 1, "the purchase was refused once the save was writable");
        result += Expect(PlayerPrefs::State().cannotSave.empty(), "saving did not resume");
        // Takes the file store out of PlayerPrefs before the file is opened again, so the values
        // checked next come from the disk.
        PlayerPrefs::Use(MakeMemoryPrefStore());
        const auto reopened = OpenSqlitePrefStore(folder.Save());
        return result + Expect(reopened->GetString("cash", "") == "100" && reopened->GetString("isBought_4", "") == "1",
                               "the file does not hold the purchase");
    };
    // As root the check runs in the child, whose PlayerPrefs is a copy made by fork, so the
    // parent's is untouched.
    const std::string failure = asRoot ? InPrivateMounts(check) : check();
    if (failure == "skip") GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(failure, "");
}

TEST_F(SaveFileTest, FullDiskDuringPlayKeepsChangesInMemoryAndSavesThemOnceThereIsRoom) {
    const std::string failure = InPrivateMounts([&] {
        const std::string where = folder.Path().string();
        if (mount("tmpfs", where.c_str(), "tmpfs", 0, "size=256k") != 0) return std::string("skip");
        // The progress is written after the mount, because the new file system hides whatever the
        // folder held before.
        WriteProgress(folder.Save());
        const auto store = OpenSqlitePrefStore(folder.Save());
        // Fills the disk to the last byte.
        const std::string filler = where + "/filler";
        {
            // Blocks are written until the stream reports failure. The inner scope closes the
            // file, so anything still buffered is flushed before the store tries to write.
            std::ofstream fill(filler, std::ios::binary);
            const std::string block(4096, 'f');
            while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            }
        }
        {
            // No Commit is called, so the change is attempted when the scope ends. The
            // 200,000-byte value forces the save to grow on a disk that has no room left.
            const PrefTransaction purchase;
            store->SetString("cash", "100");
            store->SetString("isBought_4", std::string(200000, '1'));
        }
        // Unlike the discarding purchase above, a default transaction keeps its refused values in
        // memory, and they stay due to be written.
        std::string result = Expect(store->GetString("cash", "") == "100", "the refused change is not kept in memory") +
                             Expect(store->State().cannotSave == "the disk is full", "the reason is '" + store->State().cannotSave + "'");
        fs::remove(filler);
        // A small unrelated write is the occasion for the retry. It must carry the earlier cash
        // value to the file with it and clear the reason.
        store->SetString("ammo_2", "99");
        result += Expect(store->State().cannotSave.empty(), "saving did not resume: " + store->State().cannotSave);
        const auto reopened = OpenSqlitePrefStore(folder.Save() + "");
        result += Expect(reopened->GetString("cash", "") == "100", "the refused change was not written later") +
                  Expect(reopened->GetString("ammo_2", "") == "99", "the later change is missing");
        return result;
    });
    if (failure == "skip") GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(failure, "");
}

TEST_F(SaveFileTest, FullDiskAtStartStillReadsTheProgressAndSaysWhyNothingIsSaved) {
    const std::string failure = InPrivateMounts([&] {
        const std::string where = folder.Path().string();
        if (mount("tmpfs", where.c_str(), "tmpfs", 0, "size=256k") != 0) return std::string("skip");
        WriteProgress(folder.Save());
        {
            std::ofstream fill(where + "/filler", std::ios::binary);
            const std::string block(4096, 'f');
            while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            }
        }
        // The store meets the full disk from its very first moment here, so opening and reading
        // must work without room for new data.
        const auto store = OpenSqlitePrefStore(folder.Save());
        {
            const PrefTransaction purchase;
            store->SetString("cash", std::string(100000, '9'));
        }
        return Expect(store->GetString("isBought_3", "") == "1", "the saved progress is not read") +
               Expect(store->State().cannotSave == "the disk is full", "the reason is '" + store->State().cannotSave + "'");
    });
    if (failure == "skip") GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(failure, "");
}

TEST_F(SaveFileTest, LockHeldPastTheBusyTimeoutIsShownAndTheChangeIsWrittenWhenItIsFree) {
    WriteProgress(folder.Save());
    const auto store = OpenSqlitePrefStore(folder.Save());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.Save().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, before anything is changed, so the store's
    // next write finds the file locked by this second connection.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->SetString("cash", "42");
    EXPECT_EQ(store->GetString("cash", ""), "42");
    EXPECT_EQ(store->State().cannotSave, "another program is using the save file");
    EXPECT_TRUE(Logged("another program is using the save file"));

    // The other connection changed nothing, so its commit merely releases the lock. The write of
    // ammo_2 then takes the waiting cash value along.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->SetString("ammo_2", "3");
    EXPECT_EQ(store->State().cannotSave, "");
    EXPECT_TRUE(Logged("saved again"));
    const auto reopened = OpenSqlitePrefStore(folder.Save());
    EXPECT_EQ(reopened->GetString("cash", ""), "42");
}

TEST_F(SaveFileTest, OddValuesReadAsTheDefaultWithOneLogLinePerKey) {
    WriteProgress(folder.Save());
    {
        sqlite3* db = nullptr;
        sqlite3_open(folder.Save().c_str(), &db);
        // Raw SQL puts in rows that do not match their kind: a null or a blob where text belongs,
        // text in the integer column, and a kind of 9. The value 8589934592 is 2 to the power 33,
        // too big for a 32-bit int. Cutting it to 32 bits would give 0, while the test demands the
        // default of -1.
        sqlite3_exec(db,
                     "INSERT INTO prefs VALUES ('nulltext', 0, NULL, NULL);"
                     "INSERT INTO prefs VALUES ('blob', 0, x'00ff', NULL);"
                     "INSERT INTO prefs VALUES ('textnumber', 1, NULL, 'seven');"
                     "INSERT INTO prefs VALUES ('wide', 1, NULL, 8589934592);"
                     "INSERT INTO prefs VALUES ('strange', 9, 'x', 1);",
                     nullptr, nullptr, nullptr);
        const std::string huge = "INSERT INTO prefs VALUES ('huge', 0, '" + std::string(70000, 'h') + "', NULL)";
        sqlite3_exec(db, huge.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const auto store = OpenSqlitePrefStore(folder.Save());
    // Cleared after opening, so the count below covers the reads alone.
    Log::Clear();
    // Six odd keys read twice make twelve reads but must leave six lines, which shows that a key
    // is reported the first time and then stays quiet.
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(store->GetString("nulltext", "d"), "d");
        EXPECT_EQ(store->GetString("blob", "d"), "d");
        EXPECT_EQ(store->GetInt("textnumber", -1), -1);
        EXPECT_EQ(store->GetInt("wide", -1), -1);
        EXPECT_EQ(store->GetString("strange", "d"), "d");
        EXPECT_EQ(store->GetString("huge", "d"), "d");
    }
    EXPECT_EQ(Log::Lines().size(), 6u);
    EXPECT_TRUE(Logged("\"blob\" holds a blob"));
    EXPECT_EQ(store->GetString("cash", ""), "123456") << "good entries beside them read as ever";
}

TEST_F(SaveFileTest, PurchasesAreSyncedBeforeTheyCountAndShotsAreNot) {
    int synced = 0;
    // The hook runs after a durable write, so the counter tells synced writes from those that were
    // merely stored.
    SetAfterDurableWrite([&] { ++synced; });
    PlayerPrefs::Use(OpenSqlitePrefStore(folder.Save()));
    PlayerPrefs::SetString("ammo_2", "99");
    EXPECT_EQ(synced, 0) << "a shot's write is kept through a kill, without a sync";
    {
        const PrefTransaction purchase;
        PlayerPrefs::SetString("ammo_2", "129");
        PlayerPrefs::SetString("cash", "1900");
        EXPECT_EQ(synced, 0) << "nothing counts until the whole change is in";
    }
    EXPECT_EQ(synced, 1);
    {
        // The inner transaction ends first, being declared last, and asks for more durability than
        // the outer one. The pair must raise the count from 1 to 2, so the stronger wish is
        // neither lost nor carried out twice.
        const PrefTransaction everyday(Durability::SurvivesKill);
        const PrefTransaction payout;
        PlayerPrefs::SetString("gold", "5");
    }
    EXPECT_EQ(synced, 2) << "a durable change inside an everyday one is still synced, once";
    // The hook refers to a local counter and must be gone before this test returns.
    SetAfterDurableWrite(nullptr);
    PlayerPrefs::Use(MakeMemoryPrefStore());
    EXPECT_EQ(OpenSqlitePrefStore(folder.Save())->GetString("gold", ""), "5");
}

// A back end on the real clock, as a player's window runs, with nothing to show or play.
class RealClockBackend final : public Backend {
public:
    // Answering false makes the engine treat this as a real window, although the renderer and the
    // audio do nothing. BeginFrame reports a fixed sixtieth of a second however long the frame
    // took.
    bool IsHeadless() const override { return false; }
    float BeginFrame(InputState&) override { return 1.0f / 60.0f; }
    Renderer& renderer() override { return renderer_; }
    AudioService& audio() override { return audio_; }
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 800; }
    void SetResolution(int, int, bool) override {}
    void OpenURL(const std::string&) override {}

private:
    NullRenderer renderer_;
    SilentAudio audio_;
};

TEST_F(SaveFileTest, PurchaseIsSyncedOnAWorkerAndCountsOnlyOnceTheSyncReturned) {
    Engine running(std::make_unique<RealClockBackend>());
    PlayerPrefs::Use(OpenSqlitePrefStore(folder.Save()));
    std::thread::id syncedOn;
    SetAfterDurableWrite([&] { syncedOn = std::this_thread::get_id(); });
    bool settled = false;
    {
        PrefTransaction purchase(Durability::SurvivesPowerLoss, IfRefused::Discard);
        PlayerPrefs::SetString("cash", "1900");
        // The callback can run after the transaction object is gone, so it refers only to locals
        // declared outside that block. A thread id still at its default would mean that the hook
        // had not yet run.
        purchase.Commit([&](const bool written) {
            EXPECT_TRUE(written);
            EXPECT_NE(syncedOn, std::thread::id()) << "counted before its sync returned";
            settled = true;
        });
    }
    // The result arrives while frames run, so the loop steps the engine until it does. The pause
    // gives the worker real time, and the limit of 500 frames turns a lost callback into a failure
    // instead of a hang.
    for (int frame = 0; frame < 500 && !settled; ++frame) {
        running.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(settled);
    EXPECT_NE(syncedOn, std::this_thread::get_id()) << "the sync ran on the frame's thread";
    SetAfterDurableWrite(nullptr);
    PlayerPrefs::Use(MakeMemoryPrefStore());
    EXPECT_EQ(OpenSqlitePrefStore(folder.Save())->GetString("cash", ""), "1900");
}

}  // namespace
}  // namespace engine
