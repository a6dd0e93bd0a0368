// The reference backend on its own: serves the game's endpoints, or runs one admin command.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string>

#include "engine/core/CommandLine.h"
#include "server/BackendServer.h"
#include "server/LoadGenerator.h"
#include "server/Seed.h"

namespace {

// Runs one command per process: serving the game's endpoints until a signal, or a single job that
// prints its result and exits. The command word is split off first, the options are parsed into
// one Arguments value whatever the command, and main then picks the function that reads the fields
// it needs. Serving, seeding and the admin commands build their BackendServer from the same
// OptionsOf, so they open the store with the same settings; only serving starts it listening. The
// mail command reads the outbox directly, and load acts as a client of servers already running.
// Exit code 2 means a wrong command line, 1 a job that failed.
constexpr const char* kUsage =
    "usage:\n"
    "  bramo-server [serve] --db STORE --outbox DIR [--host ADDRESS] [--port N]\n"
    "               [--tls-cert PEM --tls-key PEM] [--threads N] [--key-file FILE]\n"
    "               [--db-connections N] [--cheapest-hashes]\n"
    "      STORE is an SQLite file, or postgresql://USER@HOST:PORT/DATABASE (several\n"
    "      processes may share one; each needs the same --key-file). --port 0 takes a\n"
    "      free port and prints it. API keys come from BRAMO_PLATFORM_API_KEY,\n"
    "      BRAMO_PREMIUM_API_KEY, BRAMO_LOGIN_MODULE_API_KEY and BRAMO_SCREEN_API_KEY.\n"
    "      --cheapest-hashes hashes new access codes at the least cost: tests only.\n"
    "  bramo-server mail --outbox DIR [--to ADDRESS]     latest mail to ADDRESS, or a list\n"
    "  bramo-server create-user --db FILE --outbox DIR --email ADDRESS [--name NAME]\n"
    "  bramo-server grant-pass --db FILE --outbox DIR --uid UID --days N\n"
    "  bramo-server set-version --db FILE --outbox DIR --game NAME --version TEXT\n"
    "               [--update-status]\n"
    "  bramo-server add-points --db FILE --outbox DIR --uid UID --points N\n"
    "               [--days-ago N] [--game NAME]     a ledger row for the leaderboards\n"
    "  bramo-server seed --db STORE --outbox DIR --users N --ledger N --players N\n"
    "               --players-file FILE      a data set to measure with; FILE gets the\n"
    "                                        players' logins (owner-only)\n"
    "  bramo-server load --servers URL[,URL...] --players-file FILE [--players N]\n"
    "               [--requests N] [--seconds N]\n"
    "      N simulated players play the game's request mix against servers on loopback;\n"
    "      prints requests per second and latency percentiles.\n";

// One flat set of fields for all commands, so some defaults serve two of them: players is 16 both
// for seed and for load. A text field left empty means the option was not given, because ReadText
// refuses an empty value; the later checks with empty() rely on that. Numbers defaulting to 0,
// such as users and days, stand for "not given" in the same way.
struct Arguments {
    bool help = false;
    std::string error;
    std::string host = "127.0.0.1";
    int port = 8080;
    int threads = 16;
    int dbConnections = 8;
    long long days = 0;
    long long users = 0, ledger = 0, players = 16, requests = 10'000, seconds = 60;
    long long points = 0;
    long long daysAgo = 0;
    // The record's updateStatus: the game then lets every version through.
    bool updateStatus = false;
    bool cheapHashes = false;
    std::string db, outbox, tlsCert, tlsKey, to, email, name, uid, game, version;
    std::string keyFile, playersFile, servers;
};

// The field is a template argument, so each instance is a plain function that fits the option
// table without capturing anything. Returning false refuses the value: --db "" is turned down
// instead of passing for a missing option.
template <std::string Arguments::*Field>
bool ReadText(std::string_view value, Arguments& parsed) {
    parsed.*Field = std::string(value);
    return !value.empty();
}

// Zero is accepted despite the name, which --port 0 needs to ask for a free port. Negative numbers
// are refused, and the casts to std::size_t further down depend on it: a -1 let through would
// become a huge count.
template <class Number, Number Arguments::*Field>
bool ReadPositive(std::string_view value, Arguments& parsed) {
    return engine::ParseNumber(value, parsed.*Field) && parsed.*Field >= 0;
}

// A new option needs a field in Arguments and a row here. Options with a value name a reader;
// flags have nullptr in its place and a setter that takes no value. The table knows nothing of
// commands, so an option that the chosen command doesn't use is parsed and then ignored.
const engine::CommandOption<Arguments> kOptions[] = {
    {"--db", &ReadText<&Arguments::db>},
    {"--outbox", &ReadText<&Arguments::outbox>},
    {"--host", &ReadText<&Arguments::host>},
    {"--port", &ReadPositive<int, &Arguments::port>},
    {"--threads", &ReadPositive<int, &Arguments::threads>},
    {"--tls-cert", &ReadText<&Arguments::tlsCert>},
    {"--tls-key", &ReadText<&Arguments::tlsKey>},
    {"--to", &ReadText<&Arguments::to>},
    {"--email", &ReadText<&Arguments::email>},
    {"--name", &ReadText<&Arguments::name>},
    {"--uid", &ReadText<&Arguments::uid>},
    {"--days", &ReadPositive<long long, &Arguments::days>},
    {"--points", &ReadPositive<long long, &Arguments::points>},
    {"--days-ago", &ReadPositive<long long, &Arguments::daysAgo>},
    {"--game", &ReadText<&Arguments::game>},
    {"--version", &ReadText<&Arguments::version>},
    {"--update-status", nullptr, [](Arguments& parsed) { parsed.updateStatus = true; }},
    {"--key-file", &ReadText<&Arguments::keyFile>},
    {"--cheapest-hashes", nullptr, [](Arguments& parsed) { parsed.cheapHashes = true; }},
    {"--db-connections", &ReadPositive<int, &Arguments::dbConnections>},
    {"--users", &ReadPositive<long long, &Arguments::users>},
    {"--ledger", &ReadPositive<long long, &Arguments::ledger>},
    {"--players", &ReadPositive<long long, &Arguments::players>},
    {"--players-file", &ReadText<&Arguments::playersFile>},
    {"--servers", &ReadText<&Arguments::servers>},
    {"--requests", &ReadPositive<long long, &Arguments::requests>},
    {"--seconds", &ReadPositive<long long, &Arguments::seconds>},
};

// For mistakes in the command line only: it prints the whole usage after the message and gives
// exit code 2. Failures while working print their own line without the usage and return 1.
int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n\n%s", message.c_str(), kUsage);
    return 2;
}

// With --to, a missing mail is a failure (exit code 1), so a script can tell it from a mail that
// was found. Without it, an empty outbox prints nothing and still returns 0.
int PrintMail(const Arguments& arguments) {
    server::Outbox outbox(arguments.outbox);
    if (!arguments.to.empty()) {
        const std::optional<server::Mail> mail = outbox.Latest(arguments.to);
        if (!mail) {
            std::fprintf(stderr, "no mail to %s\n", arguments.to.c_str());
            return 1;
        }
        std::printf("To: %s\nSubject: %s\n\n%s", mail->to.c_str(), mail->subject.c_str(),
                    mail->body.c_str());
        return 0;
    }
    for (const server::Mail& mail : outbox.List()) {
        std::printf("%s  %s  %s\n", mail.file.filename().c_str(), mail.to.c_str(),
                    mail.subject.c_str());
    }
    return 0;
}

server::ServerOptions OptionsOf(const Arguments& arguments) {
    server::ServerOptions options;
    options.database = arguments.db;
    options.outbox = arguments.outbox;
    options.keyFile = arguments.keyFile;
    if (arguments.cheapHashes) {
        // Without the flag hashCost keeps the default of ServerOptions.
        options.hashCost = server::HashCost::Minimum();
    }
    options.databaseConnections = static_cast<std::size_t>(arguments.dbConnections);
    options.keys = server::ApiKeysFromEnvironment();
    options.tlsCertificate = arguments.tlsCert;
    options.tlsKey = arguments.tlsKey;
    options.threads = static_cast<std::size_t>(arguments.threads);
    // Log lines go to stderr, which leaves stdout to the results of the commands.
    options.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    return options;
}

int Serve(const Arguments& arguments) {
    server::ServerOptions options = OptionsOf(arguments);
    const server::ApiKeys& keys = options.keys;
    // One key is enough to start; only a server with all four empty is refused.
    if (keys.platform.empty() && keys.premium.empty() && keys.loginModule.empty() &&
        keys.screen.empty()) {
        return Fail("no API key is set; the server would refuse every request");
    }
    // True when exactly one of the two is given. Neither means http, both mean https.
    if (arguments.tlsCert.empty() != arguments.tlsKey.empty()) {
        return Fail("--tls-cert and --tls-key go together");
    }
    // SIGINT and SIGTERM stop the server; they are blocked in every thread and waited for
    // here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // This must come before the backend is built: threads inherit the signal mask of the thread
    // that creates them, so those it starts have both signals blocked too. Otherwise a signal
    // could reach one of them and end the process by default action, without Stop. A signal that
    // comes during start-up stays pending, and sigwait then returns at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    server::BackendServer backend(std::move(options));
    // Start returns the port in use, which differs from the one asked for with --port 0; the line
    // printed below shows the returned one. A negative result means it could not listen.
    const int port = backend.Start(arguments.host, arguments.port);
    if (port < 0) {
        std::fprintf(stderr, "cannot listen on %s:%d\n", arguments.host.c_str(), arguments.port);
        return 1;
    }
    std::fprintf(stderr, "bramo-server: serving %s on %s:%d\n",
                 arguments.tlsCert.empty() ? "http" : "https", arguments.host.c_str(), port);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    backend.Stop();
    return 0;
}

int SeedDataSet(const Arguments& arguments) {
    if (arguments.playersFile.empty() || arguments.users <= 0) {
        return Fail("seed needs --users and --players-file");
    }
    server::BackendServer backend(OptionsOf(arguments));
    // Taken after the backend is built, so the printed time leaves out opening the store but
    // includes writing the players file.
    const auto started = std::chrono::steady_clock::now();
    const server::SeedSize size{static_cast<std::size_t>(arguments.users),
                                static_cast<std::size_t>(arguments.players),
                                static_cast<std::size_t>(arguments.ledger)};
    const std::vector<server::PlayerLogin> players =
        server::Seed(backend.storage(), backend.secrets(), size, server::SystemClock()());
    server::WritePlayers(arguments.playersFile, players);
    std::printf("seeded %lld users (%zu players) and %lld ledger rows in %.1f s\n", arguments.users,
                players.size(), arguments.ledger,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return 0;
}

int Load(const Arguments& arguments) {
    server::LoadOptions options;
    // Splits the list at its commas. For "a,b", start 0 finds the comma at 1 and takes "a"; start
    // 2 finds none, so min gives the size, 3, and "b" is taken; start 4 ends the loop. A comma at
    // the very end adds no empty entry, and an empty list adds nothing.
    for (std::size_t start = 0; start < arguments.servers.size();) {
        const std::size_t comma =
            std::min(arguments.servers.find(',', start), arguments.servers.size());
        options.servers.push_back(arguments.servers.substr(start, comma - start));
        start = comma + 1;
    }
    if (arguments.playersFile.empty()) {
        return Fail("load needs --players-file (made by seed)");
    }
    options.logins = server::ReadPlayers(arguments.playersFile);
    options.keys = server::ApiKeysFromEnvironment();
    options.players = static_cast<std::size_t>(arguments.players);
    options.requests = static_cast<std::size_t>(arguments.requests);
    options.duration = std::chrono::seconds(arguments.seconds);
    if (const std::string error = server::LoadOptionsError(options); !error.empty()) {
        return Fail(error);
    }
    const server::LoadReport report = server::PlayLoad(options);
    std::fputs(server::FormatReport(report, options).c_str(), stdout);
    // A single failed request makes the exit code 1, though the report is printed either way.
    return report.failures == 0 ? 0 : 1;
}

// Works on the store through the backend's own services without calling Start, so no port is
// opened.
int Admin(const std::string& command, const Arguments& arguments) {
    server::BackendServer backend(OptionsOf(arguments));
    if (command == "create-user") {
        if (arguments.email.empty()) {
            return Fail("create-user needs --email");
        }
        const auto created = backend.accounts().CreateAccount(arguments.email, arguments.name, "");
        if (!created) {
            std::fprintf(stderr, "cannot create %s: taken or not an address\n",
                         arguments.email.c_str());
            return 1;
        }
        std::printf("created user %s; the access code was mailed to %s\n", created->uid.c_str(),
                    arguments.email.c_str());
        return 0;
    }
    if (command == "grant-pass") {
        if (!backend.points().GrantPass(arguments.uid, arguments.days)) {
            std::fprintf(stderr, "no pass granted: unknown user or no --days\n");
            return 1;
        }
        std::printf("granted %lld days to %s\n", arguments.days, arguments.uid.c_str());
        return 0;
    }
    if (command == "add-points") {
        constexpr long long kDaySeconds = 86'400;
        constexpr long long kMostDaysAgo = 36'500;
        // Checked before the multiplication, which keeps the product at 36,500 * 86,400 =
        // 3,153,600,000 seconds or less. That is beyond 32 bits but well within long long.
        // --days-ago 2 becomes 172,800 seconds.
        if (arguments.daysAgo > kMostDaysAgo) {
            return Fail("--days-ago goes back at most 36500 days");
        }
        const std::string game = arguments.game.empty() ? "bramo" : arguments.game;
        if (!backend.points().GrantPoints(arguments.uid, arguments.points, game,
                                          arguments.daysAgo * kDaySeconds)) {
            std::fprintf(stderr, "no points added: unknown user or no --points\n");
            return 1;
        }
        std::printf("added %lld points to %s\n", arguments.points, arguments.uid.c_str());
        return 0;
    }
    // What remains is set-version, as main lets only known commands through. A new admin command
    // needs its branch above this point, or it would end up here.
    if (arguments.game.empty() || arguments.version.empty()) {
        return Fail("set-version needs --game and --version");
    }
    backend.games().SetVersion(arguments.game, arguments.version, arguments.updateStatus);
    std::printf("%s is at version %s\n", arguments.game.c_str(), arguments.version.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = "serve";
    int first = 0;
    // A first word without a dash is the command; "bramo-server --port 0" keeps serve. With first
    // at 1 the command word takes the place of the program name at the front of the array handed
    // to the parser.
    if (argc > 1 && argv[1][0] != '-') {
        command = argv[1];
        first = 1;
    }
    Arguments arguments;
    engine::ParseCommandLine(argc - first, argv + first, kOptions, arguments);
    if (arguments.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!arguments.error.empty()) {
        return Fail(arguments.error);
    }
    const bool known = command == "serve" || command == "mail" || command == "create-user" ||
                       command == "grant-pass" || command == "set-version" || command == "seed" ||
                       command == "load" || command == "add-points";
    if (!known) {
        return Fail("unknown command: " + command);
    }
    // mail needs only the outbox, load needs neither, and the rest need both.
    const bool needsStore = command != "mail" && command != "load";
    if ((command != "load" && arguments.outbox.empty()) || (needsStore && arguments.db.empty())) {
        return Fail("--db and --outbox are needed");
    }
    // Exceptions thrown by a command end here as one line on stderr and exit code 1.
    try {
        if (command == "mail") {
            return PrintMail(arguments);
        }
        if (command == "load") {
            return Load(arguments);
        }
        if (command == "seed") {
            return SeedDataSet(arguments);
        }
        if (command == "serve") {
            return Serve(arguments);
        }
        return Admin(command, arguments);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bramo-server: %s\n", error.what());
        return 1;
    }
}
