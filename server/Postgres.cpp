/*
 * Runs SQL on a PostgreSQL server through libpq, whose functions are reached by way of Pq() once a
 * connection has loaded them. A thread takes a Lease from the pool, calls Run or Exec on its
 * connection, and hands the connection back when the Lease ends. Both calls pass the raw result
 * through Checked, which either gives it to a PgResult that frees it or ends in Fail, which frees
 * it and throws.
 */
#include "server/Postgres.h"

#include <charconv>
#include <cstring>

#include "server/PqLibrary.h"

namespace server {
namespace {

// libpq, for the calls made once a connection exists (which loaded it).
const PqLibrary& Pq() {
    // Load fills in a reason only on failure, and the PgConnection constructor has already thrown
    // in that case, so the pointer is not null here.
    std::string unused;
    return *PqLibrary::Load(unused);
}

// The primary message and its code only: details may quote the values of the row.
[[noreturn]] void Fail(pg_result* result, pg_conn* connection, std::string_view what) {
    // state and primary point into the memory of result, so the message and the conflict test are
    // finished before clear releases it.
    const char* state =
        result != nullptr ? Pq().resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary =
        result != nullptr ? Pq().resultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string message(what);
    message += ": ";
    message += primary != nullptr ? primary : Pq().errorMessage(connection);
    const bool conflict =
        state != nullptr && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0);
    if (state != nullptr) {
        message += std::string(" (") + state + ")";
    }
    Pq().clear(result);
    if (conflict) {
        throw PgConflict(message);
    }
    throw DatabaseError(message);
}

}  // namespace

PgResult::~PgResult() {
    // PQclear ignores null, which is what a moved-from result holds.
    Pq().clear(result_);
}

int PgResult::Rows() const {
    return Pq().ntuples(result_);
}

std::int64_t PgResult::Changes() const {
    // libpq gives an empty string for statements that change no rows; from_chars then leaves count
    // at 0.
    const char* changed = Pq().cmdTuples(result_);
    std::int64_t count = 0;
    std::from_chars(changed, changed + std::strlen(changed), count);
    return count;
}

std::string PgResult::Text(int row, int column) const {
    return std::string(Pq().getvalue(result_, row, column),
                       static_cast<std::size_t>(Pq().getlength(result_, row, column)));
}

std::int64_t PgResult::Int(int row, int column) const {
    // Values arrive as text, so "42" is parsed to 42. SQL NULL has length 0 and reads as 0; only
    // IsNull tells the two apart.
    const char* text = Pq().getvalue(result_, row, column);
    std::int64_t number = 0;
    std::from_chars(text, text + Pq().getlength(result_, row, column), number);
    return number;
}

bool PgResult::IsNull(int row, int column) const {
    return Pq().getisnull(result_, row, column) != 0;
}

PgValues::PgValues(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) {
        Add(text);
    }
}

PgValues& PgValues::Add(std::string_view text) {
    values_.emplace_back(text);
    return *this;
}

PgValues& PgValues::Add(std::int64_t number) {
    values_.push_back(std::to_string(number));
    return *this;
}

// The pointers lead into values_, so they hold only while this object lives and no further Add is
// made.
std::vector<const char*> PgValues::Pointers() const {
    std::vector<const char*> pointers;
    pointers.reserve(values_.size());
    for (const std::string& value : values_) {
        pointers.push_back(value.c_str());
    }
    return pointers;
}

PgConnection::PgConnection(const std::string& url) {
    std::string unavailable;
    if (PqLibrary::Load(unavailable) == nullptr) {
        throw DatabaseError("connect: " + unavailable);
    }
    connection_ = Pq().connectdb(url.c_str());
    // connectdb returns a connection object even on failure. It must be finished here, since the
    // destructor does not run when a constructor throws, and its message copied first.
    if (Pq().status(connection_) != CONNECTION_OK) {
        // The message names the host and the reason, never the password.
        const std::string message = std::string("connect: ") + Pq().errorMessage(connection_);
        Pq().finish(connection_);
        connection_ = nullptr;
        throw DatabaseError(message);
    }
    Exec("SET client_min_messages = warning");
}

PgConnection::~PgConnection() {
    Pq().finish(connection_);
}

// Takes over result in either case. A query that finds no rows still counts as PGRES_TUPLES_OK.
PgResult PgConnection::Checked(pg_result* result, std::string_view what) {
    const ExecStatusType status = Pq().resultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return PgResult(result);
    }
    if (Pq().status(connection_) == CONNECTION_BAD) {
        // A lost connection is opened again for the next call; its statements are gone.
        prepared_.clear();
        Pq().reset(connection_);
    }
    Fail(result, connection_, what);
}

void PgConnection::Exec(const char* sql) {
    Checked(Pq().exec(connection_, sql), "exec");
}

PgResult PgConnection::Run(const char* sql, const PgValues& values) {
    auto found = prepared_.find(std::string_view(sql));
    if (found == prepared_.end()) {
        // Names run s0, s1, s2 and stay unique, because the map grows by one per prepared text and
        // is emptied only together with the session.
        std::string name = "s";
        name += std::to_string(prepared_.size());
        Checked(Pq().prepare(connection_, name.c_str(), sql, 0, nullptr), "prepare");
        // Stored only after prepare succeeded, so a failed text is prepared afresh next time.
        found = prepared_.emplace(sql, name).first;
    }
    // Kept in a local because execPrepared reads the array during the call.
    const std::vector<const char*> pointers = values.Pointers();
    return Checked(Pq().execPrepared(connection_, found->second.c_str(), values.size(),
                                     pointers.data(), nullptr, nullptr, 0),
                   "run");
}

PgPool::PgPool(const std::string& url, std::size_t size) {
    // A size of 0 still opens one connection; with none, Take would wait forever.
    for (std::size_t i = 0; i < std::max<std::size_t>(1, size); ++i) {
        idle_.push_back(std::make_unique<PgConnection>(url));
    }
}

PgPool::Lease PgPool::Take() {
    std::unique_lock lock(mutex_);
    // wait gives up the mutex while sleeping, which lets a Lease return its connection.
    returned_.wait(lock, [this] { return !idle_.empty(); });
    std::unique_ptr<PgConnection> connection = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(connection));
}

PgPool::Lease::~Lease() {
    {
        std::lock_guard lock(pool_.mutex_);
        pool_.idle_.push_back(std::move(connection_));
    }
    // Notified after the lock is released, so the woken thread can take the mutex at once.
    pool_.returned_.notify_one();
}

bool IsPostgresUrl(std::string_view database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

}  // namespace server
