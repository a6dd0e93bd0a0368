/*
 * Moves a player's file that cannot be used out of the way, or leaves it alone, and tells the
 * caller which. DealWithUnreadable decides by the kind of failure: an unavailable file is held
 * before the folder is touched, another is renamed, and a failed rename also ends in holding. Old
 * copies are pruned only after a rename succeeds.
 */
#include "engine/platform/UnreadableFile.h"

#include <ctime>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Toasts.h"

namespace engine {
namespace {

constexpr std::string_view kMarker = ".unreadable-";
// Seconds a report stays on screen: long enough to read two sentences.
constexpr float kReportSeconds = 6.0f;

void ShowOnScreen(std::string message) {
    if (World* world = World::Current()) {
        Toasts::Of(*world).Show(std::move(message), kReportSeconds);
    }
}

// Renames `name` to a free set-aside name; the name it took, or empty on failure.
std::string Rename(FileFolder& folder, std::string_view name,
                   std::chrono::system_clock::time_point now, Status& failure) {
    const std::string base = UnreadableName(name, now);
    // The stamp counts whole seconds, so a second failure within the same second finds the base
    // name taken and gets "-2"; the tries end at "-100".
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (folder.Exists(target)) {
            continue;
        }
        // Only a taken name moves on to the next number; a failed rename ends the search, with its
        // status left in `failure` for the caller's message.
        failure = folder.Rename(name, target);
        return failure.ok() ? target : std::string();
    }
    failure = Status::Error("no free name to set it aside under");
    return {};
}

// Deletes the oldest set-aside copies of `name` beyond the kept number.
void Prune(FileFolder& folder, std::string_view name) {
    const std::string prefix = std::string(name) + std::string(kMarker);
    std::vector<std::string> copies;
    for (std::string& file : folder.List()) {
        if (file.starts_with(prefix)) {
            copies.push_back(std::move(file));
        }
    }
    // The names sort by their time stamps, oldest first.
    for (std::size_t i = 0; i + kKeptUnreadableCopies < copies.size(); ++i) {
        // With 5 copies the loop reaches indexes 0 and 1, with 3 or fewer none; a copy that cannot
        // be deleted is logged and the loop goes on.
        if (const Status removed = folder.Remove(copies[i]); !removed.ok()) {
            log::Warning("Cannot delete the old copy {}: {}", copies[i], removed.message());
        }
    }
}

}  // namespace

std::string UnreadableName(std::string_view name, std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    // Fixed-width fields from year down to second make text order match time order, and UTC keeps
    // a change to or from summer time from upsetting it.
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(name) + std::string(kMarker) + stamp;
}

UnreadableOutcome DealWithUnreadable(FileFolder& folder, std::string_view name,
                                     std::string_view what, const Status& why,
                                     std::chrono::system_clock::time_point now) {
    const auto hold = [&](std::string_view reason) {
        log::Error(
            "The {} in {} cannot be used ({}); it is left as it is, and this session runs "
            "on defaults that are not saved over it",
            what, name, reason);
        ShowOnScreen("Your " + std::string(what) +
                     " could not be opened. It is left untouched; changes made now are not "
                     "saved to it.");
        return UnreadableOutcome::Held;
    };
    if (why.kind() == Status::Kind::Unavailable) {
        return hold(why.message());
    }
    Status renamed = Status::Ok();
    const std::string target = Rename(folder, name, now, renamed);
    if (target.empty()) {
        return hold(why.message() + "; setting it aside failed: " + renamed.message());
    }
    // Runs after the rename so that the copy just made counts toward the number kept.
    Prune(folder, name);
    log::Warning(
        "The {} in {} cannot be used ({}); it was set aside as {} and a new one is started", what,
        name, why.message(), target);
    ShowOnScreen("Your " + std::string(what) + " could not be read. It was kept as " + target +
                 " and a new one was started.");
    return UnreadableOutcome::SetAside;
}

}  // namespace engine
