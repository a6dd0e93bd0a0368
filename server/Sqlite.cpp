/*
 * Wraps the SQLite C interface so that failures become DatabaseError and handles are freed by
 * destructors. Database owns the connection and hands out references to cached statements; a
 * caller binds values, steps through rows, reads columns, and resets the statement when done. The
 * same SQL text yields the same Statement object, so one text can't serve two readings at once.
 */
#include "server/Sqlite.h"

#include <sqlite3.h>

namespace server {
namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw DatabaseError(std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "?"));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // Only the first SQL statement in the text is compiled; scripts of several go through
    // Database::Exec.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        Fail(db, "prepare");
    }
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        Fail(db_, "bind");
    }
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be gone before Step
    // runs.
    if (sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        Fail(db_, "bind");
    }
    return *this;
}

bool Statement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    // The statement is left unreset after an error; the next Prepare of the same text resets it.
    Fail(db_, "step");
}

void Statement::Run() {
    while (Step()) {
    }
    Reset();
}

void Statement::Reset() {
    // Resetting ends the read the statement holds open but keeps the bound values, so those are
    // cleared separately and can't leak into the next use.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    // The byte count is asked for after the text, since sqlite3_column_text may convert the value
    // and change its length. NULL comes back as an empty string; IsNull tells the two apart.
    const int bytes = sqlite3_column_bytes(statement_, column);
    return text != nullptr
               ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
               : std::string();
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Database::Database(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = "open " + file.string();
        // SQLite usually hands out a handle even when opening fails, and the destructor doesn't
        // run after a constructor throws, so it is closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(message);
    }
    // Waits up to 5 seconds for a lock held by another connection before a call fails as busy.
    sqlite3_busy_timeout(db_, 5000);
}

Database::~Database() {
    // The statements must go first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    cache_.clear();
    sqlite3_close(db_);
}

void Database::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before the free, because SQLite allocated the message.
        const std::string message = error != nullptr ? error : "exec";
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

Statement& Database::Prepare(const char* sql) {
    auto found = cache_.find(std::string_view(sql));
    if (found == cache_.end()) {
        // The map stores its own copy of the text, so callers may pass a temporary string. The
        // reference stays valid until the Database is destroyed.
        found = cache_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
    } else {
        found->second->Reset();
    }
    return *found->second;
}

std::int64_t Database::Changes() const {
    return sqlite3_changes64(db_);
}

}  // namespace server
