// The home panel's five leaderboards.

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/fields/JsonFields.h"
#include "engine/platform/Preferences.h"
#include "engine/routines/Routines.h"
#include "game/account/Backend.h"
#include "game/online/FirebaseRewardSystem.h"
#include "game/online/PanelState.h"
#include "game/online/ShortForm.h"

namespace {

// The player's own row.
constexpr glm::vec4 kOwnRow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

}  // namespace

// One request brings the five boards in a single answer. FillTable then writes them out one after
// another, and the member pointer passed to it picks the count that belongs to the period. A
// failed or unreadable answer returns before leaderboardLoaded is raised, so the tables keep the
// text they had.
engine::Routine FirebaseRewardSystem::FetchLeaderboards() {
    const engine::QueryPairs query = {{"limit", fmt::format("{}", limit)}};
    const engine::HttpResponse response = co_await account::Backend::Current().Get(
        "/getAllLeaderboards", query, account::ApiKey::Platform);
    if (!response.succeeded()) {
        engine::log::Warning("home: leaderboards could not be loaded ({})",
                             engine::OutcomeName(response.outcome));
        co_return;
    }
    account::LeaderboardsData boards;
    if (const engine::Status read = engine::FromJson(response.body, boards); !read.ok()) {
        engine::log::Warning("home: the leaderboards answer is unreadable: {}", read.message());
        co_return;
    }
    leaderboardLoaded = true;
    using Entry = account::LeaderboardEntry;
    FillTable(boards.daily, leaderboard_userID_Daily, leaderboard_points_Daily,
              &Entry::daily_qor_gold);
    FillTable(boards.weekly, leaderboard_userID_Weekly, leaderboard_points_Weekly,
              &Entry::weekly_qor_gold);
    FillTable(boards.monthly, leaderboard_userID_Monthly, leaderboard_points_Monthly,
              &Entry::monthly_qor_gold);
    FillTable(boards.yearly, leaderboard_userID_Yearly, leaderboard_points_Yearly,
              &Entry::yearly_qor_gold);
    FillTable(boards.all_time, leaderboard_userID_AllTime, leaderboard_points_AllTime,
              &Entry::all_time_qor_gold_with_bonuses);
}

// Writes one board into its two text columns. The pointer to member lets the same loop serve the
// five periods: with &Entry::weekly_qor_gold, entry.*count reads the weekly figure of that row.
void FirebaseRewardSystem::FillTable(const std::vector<account::LeaderboardEntry>& entries,
                                     Column& userIds, Column& points,
                                     std::int32_t account::LeaderboardEntry::*count) {
    // The boards may answer before the profile: the stored login names the player until then.
    const std::string& player = currentUID.empty() ? current_UID : currentUID;
    // The shortest of the three bounds the loop, so no index leaves its container. With 10
    // entries, 8 id texts and 7 point texts, rows 0 to 6 are written and the rest are not touched.
    const std::size_t rows = std::min({entries.size(), userIds.size(), points.size()});
    for (std::size_t i = 0; i < rows; ++i) {
        const account::LeaderboardEntry& entry = entries[i];
        // The two cells of a row are checked separately, so a row that lacks one text still shows
        // the other.
        if (points[i]) {
            points[i]->text = fmt::format("{}", entry.*count);
        }
        if (engine::Text* id = userIds[i].get()) {
            id->text = ShortForm(entry.uid);
            // Only the player's own row stands out; a row that held the player on an earlier
            // load goes back to the table's colour.
            id->color = !player.empty() && entry.uid == player ? kOwnRow : tableTextColor;
        }
    }
}

// Records that the profile was opened. The refresh itself waits until OnClickClose reads the flag.
void FirebaseRewardSystem::OnClickProfile() {
    profileClicked = true;
}

void FirebaseRewardSystem::OnClickLeaderboard() {
    leaderboardClicked = true;
}

void FirebaseRewardSystem::OnClickClose() {
    // Both blocks run when both panels were opened since the last close. The loaded flag drops
    // before the reload starts, and FetchLeaderboards raises it again after a readable answer, so
    // a failed reload leaves it false.
    if (leaderboardClicked) {
        leaderboardClicked = false;
        leaderboardLoaded = false;
        engine::StartRoutine(*this, FetchLeaderboards());
    }
    // LoadUser goes on to GetQOR_Gold, which raises goldLoaded again once the points have been
    // read.
    if (profileClicked) {
        goldLoaded = false;
        profileClicked = false;
        engine::StartRoutine(*this, LoadUser());
    }
    engine::Preferences::DeleteKey("Welcome");
    panel::Show(home_panel, true);
    // The overlay of a panel whose data never came goes with it.
    panel::Show(loadingPanel, false);
}
