/*
 * Works out where data and settings live from environment variables read through a lookup, which
 * lets a caller supply its own values. ResolveOne tries an override variable, then an XDG base
 * folder, then HOME, and fails when none is usable; data and settings differ only in the names
 * passed to it.
 */
#include "engine/platform/DataDirectoryPaths.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "bramo";

// The variable's value, or empty when it is unset.
std::string Value(const EnvironmentLookup& lookup, const char* name) {
    const char* value = lookup(name);
    return value != nullptr ? std::string(value) : std::string();
}

Status ResolveOne(const EnvironmentLookup& lookup, const char* overrideName, const char* xdgName,
                  const char* homeRelative, fs::path& out) {
    if (const std::string chosen = Value(lookup, overrideName); !chosen.empty()) {
        std::error_code error;
        // The override is used as it is, without kGameFolder appended; a relative one is resolved
        // against the working directory.
        out = fs::absolute(chosen, error);
        if (error) {
            return Status::Error(std::string("cannot resolve ") + overrideName + ": " +
                                 error.message());
        }
        return Status::Ok();
    }
    // An unset, empty or relative value is not absolute and falls through. With only HOME=/home/u
    // set, data ends up in /home/u/.local/share/bramo.
    if (const fs::path xdg = Value(lookup, xdgName); xdg.is_absolute()) {
        out = xdg / kGameFolder;
        return Status::Ok();
    }
    if (const fs::path home = Value(lookup, "HOME"); home.is_absolute()) {
        out = home / homeRelative / kGameFolder;
        return Status::Ok();
    }
    return Status::Error(std::string("no folder for the game's files: set ") + overrideName +
                         " or HOME");
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
    return [](const char* name) { return std::getenv(name); };
}

Status ResolveDataFolder(fs::path& out, const EnvironmentLookup& lookup) {
    return ResolveOne(lookup, "BRAMO_DATA_DIR", "XDG_DATA_HOME", ".local/share", out);
}

fs::path DefaultDataFolder(const EnvironmentLookup& lookup) {
    fs::path folder;
    return ResolveDataFolder(folder, lookup).ok() ? folder : fs::path();
}

Status ResolveDataFolderPaths(DataFolderPaths& out, const EnvironmentLookup& lookup) {
    // Filled aside, so `out` stays unchanged when either folder cannot be resolved.
    DataFolderPaths resolved;
    if (Status data = ResolveDataFolder(resolved.data, lookup); !data.ok()) {
        return data;
    }
    if (Status settings =
            ResolveOne(lookup, "BRAMO_CONFIG_DIR", "XDG_CONFIG_HOME", ".config", resolved.settings);
        !settings.ok()) {
        return settings;
    }
    out = std::move(resolved);
    return Status::Ok();
}

}  // namespace engine
