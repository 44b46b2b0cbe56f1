// Owning handles for SQLite connections and statements, shared by the save file's code.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>

namespace engine {

struct DatabaseCloser {
    void operator()(sqlite3* const db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* const statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a prepared statement when a call is done with it, whatever path the call leaves by.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* const statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* const statement_;
};

inline std::string ColumnText(sqlite3_stmt* const statement, const int column) {
    const auto* const text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

}  // namespace engine
