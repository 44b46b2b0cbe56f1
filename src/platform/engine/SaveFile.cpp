// Opening the save file: a damaged file is set aside, a file that can only be read is read, and
// something that is not a file at all is refused before anything waits on it.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SqlitePrefStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves the file and its companions to one new name, so nothing is deleted and a person can look at it.
std::string MoveAside(const std::string& path, std::error_code& error) {
    const std::string base = path + ".damaged-" + Timestamp();
    std::string aside = base;
    for (int attempt = 2; Exists(aside); ++attempt) {
        aside = base + "-" + std::to_string(attempt);
    }
    for (const char* const suffix : {"-wal", "-shm", "-journal"}) {
        if (Exists(path + suffix)) {
            fs::rename(path + suffix, aside + suffix, error);
            if (error) {
                return aside;
            }
        }
    }
    fs::rename(path, aside, error);
    return aside;
}

bool AnyFileAt(const std::string& path) {
    return Exists(path) || Exists(path + "-wal") || Exists(path + "-shm") || Exists(path + "-journal");
}

// What stands where the save should be, when it is not a plain file; empty when it is one or nothing is there.
std::string NotAFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    switch (status.type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular: return {};
        case fs::file_type::directory: return "a folder";
        case fs::file_type::fifo: return "a pipe";
        case fs::file_type::socket: return "a socket";
        case fs::file_type::character:
        case fs::file_type::block: return "a device";
        default: return error ? "something that cannot be examined (" + error.message() + ")" : "not a file";
    }
}

std::unique_ptr<PrefStore> Unreadable(const std::string& path, const std::string& why, const std::string& words) {
    Log::Line("Save file \"" + path + "\" " + why + "; progress will not be kept after this run");
    return MakeUnsavedPrefStore({}, {false, words});
}

// The save can be read but not written: the player keeps their progress for this run, and is told.
std::unique_ptr<PrefStore> ReadButNotWritten(const std::string& path, const OpenFailure& failure) {
    auto entries = SqlitePrefStore::ReadOnly(path);
    if (!entries) {
        return Unreadable(path, "could not be opened (" + failure.reason + ")", SqlitePrefStore::CannotSaveWords(failure.code, failure.systemError));
    }
    const std::string words = SqlitePrefStore::CannotSaveWords(failure.code, failure.systemError);
    Log::Line("Save file \"" + path + "\" can be read but not written: " + words + " (" + failure.reason +
              "); progress is read, but nothing will be saved in this run");
    return MakeUnsavedPrefStore(*entries, {true, words});
}

}  // namespace

std::unique_ptr<PrefStore> OpenSqlitePrefStore(const std::string& path) {
    std::error_code ignored;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ignored);
    }
    // Opening a pipe or a device would wait on it forever; a folder is the player's own to sort out.
    if (const std::string what = NotAFile(path); !what.empty()) {
        return Unreadable(path, "is " + what + ", not a file", "the save file's place is taken by " + what);
    }

    OpenFailure failure;
    if (auto store = SqlitePrefStore::Open(path, failure)) {
        return store;
    }
    if (failure.damaged && AnyFileAt(path)) {
        std::error_code moveError;
        const std::string aside = MoveAside(path, moveError);
        if (moveError) {
            return Unreadable(path, "is damaged (" + failure.reason + ") and could not be moved to \"" + aside + "\" (" +
                                        moveError.message() + ")",
                              "the save file is damaged and cannot be replaced");
        }
        Log::Line("Save file \"" + path + "\" is damaged (" + failure.reason + "); moved it to \"" + aside +
                  "\" and started a fresh one");
        if (auto store = SqlitePrefStore::Open(path, failure)) {
            return store;
        }
    }
    if (Exists(path)) {
        return ReadButNotWritten(path, failure);
    }
    return Unreadable(path, "could not be created (" + failure.reason + ")", SqlitePrefStore::CannotSaveWords(failure.code, failure.systemError));
}

}  // namespace engine
