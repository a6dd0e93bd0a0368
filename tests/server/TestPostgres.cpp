/*
 * Starts a private PostgreSQL cluster with initdb and pg_ctl, hands out new databases in it, and
 * stops it on destruction. The constructor finds the programs, makes the folder, settles which
 * account to run under, then creates and starts the server; each step relies on the paths or
 * command prefix set before it. StoreAddress reaches the cluster just for the Postgres store, so
 * tests on SQLite alone never start a server.
 */
#include "TestPostgres.h"

#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

#include "ChildProcess.h"
#include "server/Postgres.h"

namespace {

// The folder of initdb and pg_ctl: BRAMO_POSTGRES_BIN, else the newest Debian install.
std::filesystem::path ServerPrograms() {
    // An empty variable counts as unset. A set one is returned unchecked, so a wrong folder first
    // shows up when initdb is run.
    if (const char* set = std::getenv("BRAMO_POSTGRES_BIN"); set != nullptr && *set != '\0') {
        return set;
    }
    std::filesystem::path newest;
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception, and the
    // clearer message below is thrown.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        // Versions are compared as numbers, because as text "9" would sort after "16". `newest`
        // ends in "bin", so the version is its parent's name: ".../16/bin" gives 16.
        if (std::filesystem::exists(entry.path() / "bin" / "initdb") &&
            (newest.empty() || std::stoi(entry.path().filename().string()) >
                                   std::stoi(newest.parent_path().filename().string()))) {
            newest = entry.path() / "bin";
        }
    }
    if (newest.empty()) {
        throw std::runtime_error(
            "PostgreSQL cannot start: no initdb under /usr/lib/postgresql (run scripts/setup, "
            "or set BRAMO_POSTGRES_BIN)");
    }
    return newest;
}

// Turns a non-zero result into an exception that carries the program's output, which the
// constructor's handler passes on after removing the folder.
void Run(const std::vector<std::string>& argv, const std::string& what) {
    std::string output;
    if (RunToEnd(argv, output) != 0) {
        throw std::runtime_error("PostgreSQL cannot start: " + what + " failed:\n" + output);
    }
}

}  // namespace

TestPostgres& TestPostgres::Shared() {
    // Built on the first call. If the constructor throws, the static stays uninitialised and the
    // next call tries again.
    static TestPostgres cluster;
    return cluster;
}

TestPostgres::TestPostgres() : bin_(ServerPrograms()) {
    // A short path: the socket's full name must fit in about 100 bytes.
    std::string pattern = "/tmp/bramo-pg-XXXXXX";
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("PostgreSQL cannot start: no temporary folder");
    }
    folder_ = pattern;
    if (::geteuid() == 0) {
        // The server refuses to run as root.
        const passwd* user = ::getpwnam("postgres");
        if (user == nullptr) {
            std::filesystem::remove_all(folder_);
            throw std::runtime_error(
                "PostgreSQL cannot start: running as root needs the postgres user (run "
                "scripts/setup)");
        }
        if (::chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            std::filesystem::remove_all(folder_);
            throw std::runtime_error("PostgreSQL cannot start: cannot hand the folder over");
        }
        // This prefix goes before each server command. When not running as root it stays empty and
        // AsUser returns the command unchanged.
        asUser_ = {"runuser", "-u", "postgres", "--"};
    }
    const std::string data = (folder_ / "data").string();
    try {
        Run(AsUser({(bin_ / "initdb").string(), "-D", data, "-U", "bramo", "--auth=trust", "-E",
                    "UTF8", "--locale=C", "--no-sync"}),
            "initdb");
        // No TCP port at all; durability is not needed for a throwaway cluster, and nothing
        // lives in /dev/shm (small in containers).
        Run(AsUser({(bin_ / "pg_ctl").string(), "-D", data, "-l", (folder_ / "server.log").string(),
                    "-w", "-t", "60", "-o",
                    "-k " + folder_.string() +
                        " -c listen_addresses= -c fsync=off -c synchronous_commit=off "
                        "-c full_page_writes=off -c max_connections=200 -c shared_buffers=32MB "
                        "-c dynamic_shared_memory_type=mmap",
                    "start"}),
            "pg_ctl start");
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the folder has to
        // be removed here.
        std::filesystem::remove_all(folder_);
        throw;
    }
}

TestPostgres::~TestPostgres() {
    std::string output;
    (void)RunToEnd(AsUser({(bin_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m",
                           "immediate", "-w", "stop"}),
                   output);
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

std::vector<std::string> TestPostgres::AsUser(const std::vector<std::string>& argv) const {
    std::vector<std::string> command = asUser_;
    for (const std::string& argument : argv) {
        command.push_back(argument);
    }
    return command;
}

std::string TestPostgres::UrlOf(const std::string& database) const {
    // The host part is left empty and given as a parameter instead; a host that starts with a
    // slash is taken as the socket's folder.
    return "postgresql://bramo@/" + database + "?host=" + folder_.string();
}

std::string TestPostgres::NewDatabase() {
    std::string name = "test_";
    name += std::to_string(++databases_);
    // CREATE DATABASE has to be sent from an existing database, and initdb makes "postgres". The
    // first name handed out is "test_1".
    server::PgConnection admin(UrlOf("postgres"));
    // The name is ours (a counter), not outside input; CREATE DATABASE takes no bound values.
    admin.Exec(("CREATE DATABASE " + name).c_str());
    return UrlOf(name);
}

std::string PrintStore(const ::testing::TestParamInfo<Store>& info) {
    return info.param == Store::Sqlite ? "Sqlite" : "Postgres";
}

std::string StoreAddress(Store store) {
    return store == Store::Sqlite ? std::string() : TestPostgres::Shared().NewDatabase();
}
