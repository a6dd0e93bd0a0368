#pragma once

#include <filesystem>
#include <functional>

#include "engine/fields/Status.h"

namespace engine {

// Reads one environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The process environment.
[[nodiscard]] EnvironmentLookup ProcessEnvironment();

// Where the game keeps its files on this machine.
struct DataFolderPaths {
    // Save file and other user data.
    std::filesystem::path data;
    // The preference file.
    std::filesystem::path settings;
};

// The folders after the XDG base directory rules:
//   data:     $BRAMO_DATA_DIR, else $XDG_DATA_HOME/bramo, else $HOME/.local/share/bramo;
//   settings: $BRAMO_CONFIG_DIR, else $XDG_CONFIG_HOME/bramo, else $HOME/.config/bramo.
// Empty values count as unset; XDG values that are not absolute are ignored, as those rules
// ask; a relative override is taken from the current folder. Fails when a folder would need
// HOME and HOME is not set (or not absolute).
Status ResolveDataFolderPaths(DataFolderPaths& out,
                              const EnvironmentLookup& lookup = ProcessEnvironment());
// The data folder alone, after the same rules.
Status ResolveDataFolder(std::filesystem::path& out,
                         const EnvironmentLookup& lookup = ProcessEnvironment());
// The data folder, or an empty path when the environment gives none: for services that report
// a missing folder themselves (analytics, the credential file).
[[nodiscard]] std::filesystem::path DefaultDataFolder(
    const EnvironmentLookup& lookup = ProcessEnvironment());

}  // namespace engine
