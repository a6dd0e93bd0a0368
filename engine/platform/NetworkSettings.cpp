/*
 * Answers the Android activity's startActivity by launching a desktop program.
 * OpenNetworkSettingsOnStartActivity registers a handler that checks that the sole argument is an
 * intent for the wireless settings, searches the given folders for a known program and starts the
 * first hit detached. A call that does not fit, or finds no program, is only logged.
 */
#include "engine/platform/NetworkSettings.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"

extern char** environ;

namespace engine {
namespace {

// Known programs, most specific first, each with the arguments that open its network page.
const std::vector<std::pair<std::string, std::vector<std::string>>>& KnownPrograms() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> known = {
        {"gnome-control-center", {"wifi"}},
        {"systemsettings", {"kcm_networkmanagement"}},
        {"systemsettings5", {"kcm_networkmanagement"}},
        {"nm-connection-editor", {}},
    };
    return known;
}

// The action the intent `object` was made with, as the bridge's record of its making says.
std::string IntentAction(World& world, const AndroidObject& intent) {
    // The constructor call recorded under the intent's id is looked up, and its first argument is
    // taken if it is a string. No match gives an empty string, which differs from
    // kWirelessSettingsAction, so the handler turns the call away.
    for (const AndroidCall& call : AndroidBridge::Calls(world)) {
        if (call.objectId == intent.id() && call.method == AndroidBridge::kConstructor &&
            !call.args.empty()) {
            if (const std::string* action = std::get_if<std::string>(&call.args.front())) {
                return *action;
            }
        }
    }
    return {};
}

}  // namespace

std::vector<std::filesystem::path> SystemProgramFolders() {
    return {"/usr/bin", "/bin", "/usr/local/bin"};
}

std::optional<SettingsCommand> FindNetworkSettingsCommand(
    const std::vector<std::filesystem::path>& folders) {
    // Programs form the outer loop, so their order outweighs that of the folders: systemsettings
    // in the last folder wins over nm-connection-editor in the first.
    for (const auto& [name, arguments] : KnownPrograms()) {
        for (const std::filesystem::path& folder : folders) {
            const std::filesystem::path program = folder / name;
            // With an error code to fill, a path that cannot be examined counts as not found
            // instead of throwing.
            std::error_code error;
            if (std::filesystem::is_regular_file(program, error) &&
                access(program.c_str(), X_OK) == 0) {
                return SettingsCommand{program, arguments};
            }
        }
    }
    return std::nullopt;
}

bool StartDetached(const SettingsCommand& command) {
    std::vector<std::string> words;
    words.push_back(command.program.string());
    words.insert(words.end(), command.arguments.begin(), command.arguments.end());
    // These pointers lead into the strings of `words`, so `words` must be complete before the loop
    // and outlive the spawn; growing it later could move the strings.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn takes the path as given, without a PATH search, and returns the error number,
    // hence strerror(failed) and not errno.
    const int failed =
        posix_spawn(&child, command.program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        log::Warning("{} did not start: {}", command.program.string(), std::strerror(failed));
        return false;
    }
    // Reaped when it ends, so no finished process lingers.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void OpenNetworkSettingsOnStartActivity(World& world, std::vector<std::filesystem::path> folders) {
    // The handler runs after this function has returned: it owns the list of folders but only
    // points to the world, which must still exist when it is called.
    World* target = &world;
    AndroidBridge::SetStandIn(
        world, std::string(AndroidBridge::kActivityClass), "startActivity",
        [target, folders = std::move(folders)](AndroidObject&,
                                               const std::vector<AndroidArg>& args) {
            const AndroidObjectPtr* intent =
                args.size() == 1 ? std::get_if<AndroidObjectPtr>(&args.front()) : nullptr;
            if (intent == nullptr || !*intent || (*intent)->className() != kIntentClass ||
                IntentAction(*target, **intent) != kWirelessSettingsAction) {
                log::Info("startActivity: only the wireless settings open on the desktop");
                return;
            }
            const std::optional<SettingsCommand> command = FindNetworkSettingsCommand(folders);
            if (!command) {
                log::Info(
                    "No network settings program is known on this desktop; open them "
                    "from the system's own menu");
                return;
            }
            log::Info("Opening the network settings with {}", command->program.string());
            StartDetached(*command);
        });
}

}  // namespace engine
