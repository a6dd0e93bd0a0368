#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "server/Sqlite.h"

struct pg_conn;
struct pg_result;

namespace server {

// The answer of one statement; rows and columns count from 0.
class PgResult {
public:
    explicit PgResult(pg_result* result) : result_(result) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    PgResult& operator=(PgResult&&) = delete;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    [[nodiscard]] int Rows() const;
    // Rows an INSERT, UPDATE or DELETE changed.
    [[nodiscard]] std::int64_t Changes() const;
    [[nodiscard]] std::string Text(int row, int column) const;
    [[nodiscard]] std::int64_t Int(int row, int column) const;
    [[nodiscard]] bool IsNull(int row, int column) const;

private:
    pg_result* result_;
};

// One row of a result, read by column alone as an SQLite statement's current row is.
class PgRow {
public:
    PgRow(const PgResult& result, int row) : result_(result), row_(row) {}

    [[nodiscard]] std::string Text(int column) const { return result_.Text(row_, column); }
    [[nodiscard]] std::int64_t Int(int column) const { return result_.Int(row_, column); }

private:
    const PgResult& result_;
    int row_;
};

// A statement's values, sent apart from its text ($1, $2, ...), never spliced into it.
class PgValues {
public:
    PgValues() = default;
    PgValues(std::initializer_list<std::string_view> texts);
    PgValues& Add(std::string_view text);
    PgValues& Add(std::int64_t number);

    [[nodiscard]] int size() const { return static_cast<int>(values_.size()); }
    [[nodiscard]] std::vector<const char*> Pointers() const;

private:
    std::vector<std::string> values_;
};

// A failed statement that a retry of its whole transaction may get through (a serialization
// failure or a deadlock between transactions).
class PgConflict : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// One connection to a PostgreSQL server. Each statement text is prepared once on it and
// reused by name afterwards.
class PgConnection {
public:
    explicit PgConnection(const std::string& url);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs one or more statements without values (schema changes, BEGIN, COMMIT).
    void Exec(const char* sql);
    PgResult Run(const char* sql, const PgValues& values = {});

    // Runs `work` in one transaction: committed when it returns, rolled back when it throws.
    // A transaction that loses a race with another is run again from the start.
    template <class F>
    decltype(auto) Transaction(F&& work) {
        for (int attempt = 1;; ++attempt) {
            Exec("BEGIN");
            try {
                if constexpr (std::is_void_v<decltype(work())>) {
                    work();
                    Exec("COMMIT");
                    return;
                } else {
                    auto result = work();
                    Exec("COMMIT");
                    return result;
                }
            } catch (const PgConflict&) {
                Exec("ROLLBACK");
                if (attempt == kAttempts) {
                    throw;
                }
            } catch (...) {
                Exec("ROLLBACK");
                throw;
            }
        }
    }

private:
    static constexpr int kAttempts = 20;
    PgResult Checked(pg_result* result, std::string_view what);

    pg_conn* connection_ = nullptr;
    // Statement names on this connection, by statement text.
    std::map<std::string, std::string, std::less<>> prepared_;
};

// A fixed set of connections shared by the server's threads; a thread waits for a free one.
class PgPool {
public:
    PgPool(const std::string& url, std::size_t size);

    class Lease {
    public:
        Lease(PgPool& pool, std::unique_ptr<PgConnection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PgConnection* operator->() const { return connection_.get(); }
        PgConnection& operator*() const { return *connection_; }

    private:
        PgPool& pool_;
        std::unique_ptr<PgConnection> connection_;
    };
    [[nodiscard]] Lease Take();

private:
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
};

// True for the addresses that select PostgreSQL: "postgresql://..." or "postgres://...".
[[nodiscard]] bool IsPostgresUrl(std::string_view database);

}  // namespace server
