#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/fields/Status.h"
#include "engine/platform/DataDirectory.h"

namespace engine {

// What became of a file of the player's that could not be used.
enum class UnreadableOutcome {
    // Renamed out of the way: the caller starts fresh and may write the name again.
    SetAside,
    // Left where it is (it could not be opened, or not be renamed): the caller runs on
    // defaults in memory and must not write over it.
    Held,
};

// Copies set aside per file name; older ones are deleted.
inline constexpr int kKeptUnreadableCopies = 3;

// Name a file set aside at `when` takes: name + ".unreadable-" + UTC time, as in
// "user.dat.unreadable-20261225T044111Z".
[[nodiscard]] std::string UnreadableName(std::string_view name,
                                         std::chrono::system_clock::time_point when);

// Deals with `name` in `folder` that could not be used for `why`, so that nothing the player
// had is ever written over. A file that could not be opened (why is Unavailable) is held; one
// that was read but is unusable is renamed to UnreadableName (with "-2", "-3" added when that
// name is taken), keeping the newest kKeptUnreadableCopies. Says what it did once in the log
// and once on the current world's screen; `what` names the file for the player ("saved game").
UnreadableOutcome DealWithUnreadable(
    FileFolder& folder, std::string_view name, std::string_view what, const Status& why,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace engine
