/*
 * Builds the hidden leaderboards panel: five tables of ten rows, each with the player's own
 * standing beneath, and a close button. AddTable creates a table's labels and stores them through
 * the pointers in TableTexts, which lead straight into the home controller's fields. The labels
 * hold placeholders here; the controller keeps them for filling in later.
 */
#include <fmt/format.h>

#include "game/online/FirebaseRewardSystem.h"
#include "game/screens/MainMenuLayoutParts.h"
#include "game/screens/Palette.h"
#include "game/screens/ScreenWidgets.h"

using namespace widgets;

namespace {

// Two rows of tables and the title fit a landscape window's height at the upright text size.
constexpr glm::vec2 kTableSize{510.0f, 450.0f};
constexpr std::size_t kRows = 10;
constexpr float kRowHeight = 32.0f;
// The centre of the first row. Ten rows of 32 put the last centre at 150 - 9 * 32 = -138 and its
// lower edge at -154, just above the player's bar, whose top is at -157. More or taller rows would
// run into that bar.
constexpr float kFirstRow = 150.0f;

// The texts of one table and the player's own row under it.
struct TableTexts {
    // The columns are appended to, not replaced, so each must be empty before its table is built.
    FirebaseRewardSystem::Column* userIds;
    FirebaseRewardSystem::Column* points;
    // Pointers to the controller's references, so that AddTable can set them in place.
    engine::Ref<engine::Text>* playerRank;
    engine::Ref<engine::Text>* playerUid;
    engine::Ref<engine::Text>* playerPoints;
};

// A table at `position` upright and at `landscape` in a landscape window.
void AddTable(ShapeLayout& shape, engine::Transform& panel, const std::string& title,
              const glm::vec2& position, const glm::vec2& landscape, const TableTexts& texts) {
    // The title serves as both the object's name and the heading.
    engine::Image* card =
        AddPanel(panel, title, anchor::kCenter, position, kTableSize, palette::kCard);
    PlacePanel(shape, *card, landscape);
    engine::Transform& table = *card->transform();
    AddLabel(table, "Heading", anchor::kCenter, {0.0f, 197.0f}, {480.0f, 48.0f}, title, 40,
             palette::kGold);
    for (std::size_t i = 0; i < kRows; ++i) {
        const float y = kFirstRow - static_cast<float>(i) * kRowHeight;
        // Object names count from 0 while the place shown counts from 1: "Row0Place" reads "1".
        const std::string row = fmt::format("Row{}", i);
        AddLabel(table, row + "Place", anchor::kCenter, {-215.0f, y}, {50.0f, kRowHeight},
                 fmt::format("{}", i + 1), 28, palette::kTextDim, engine::TextAnchor::MiddleRight);
        // Pushed in row order, so index i of both columns belongs to place i + 1. The user and the
        // points of one row must keep the same index.
        texts.userIds->push_back(AddLabel(table, row + "User", anchor::kCenter, {-55.0f, y},
                                          {250.0f, kRowHeight}, "-", 28, palette::kText,
                                          engine::TextAnchor::MiddleLeft));
        texts.points->push_back(AddLabel(table, row + "Points", anchor::kCenter, {175.0f, y},
                                         {130.0f, kRowHeight}, "", 28, palette::kText,
                                         engine::TextAnchor::MiddleRight));
    }
    // The player's own standing, whether or not they made the table.
    engine::Image* own = AddImage(table, "You", anchor::kCenter, {0.0f, -185.0f}, {480.0f, 56.0f},
                                  palette::kShade, 20.0f);
    // The three texts below are placed relative to the bar, not to the table.
    engine::Transform& mine = *own->transform();
    *texts.playerRank = AddLabel(mine, "Rank", anchor::kCenter, {-190.0f, 0.0f}, {90.0f, 60.0f},
                                 "#-", 30, palette::kGold, engine::TextAnchor::MiddleRight);
    *texts.playerUid = AddLabel(mine, "User", anchor::kCenter, {-40.0f, 0.0f}, {200.0f, 60.0f}, "",
                                30, palette::kGold, engine::TextAnchor::MiddleLeft);
    *texts.playerPoints = AddLabel(mine, "Points", anchor::kCenter, {170.0f, 0.0f}, {120.0f, 60.0f},
                                   "", 30, palette::kGold, engine::TextAnchor::MiddleRight);
}

}  // namespace

namespace main_menu {

void BuildLeaderboardsPanel(ShapeLayout& shape, FirebaseRewardSystem& home) {
    engine::Transform& panel = AddScreenPanel(*shape.transform(), "LeaderboardsPanel");
    // The controller gets the panel object, which AddScreenPanel has left inactive.
    home.leaderboards_panel = panel.gameObject();
    // Upright the tables stand two by two; in a landscape window three by two, the title in
    // the strip between the clock and the gems.
    engine::Text* title = AddLabel(panel, "Title", anchor::kTop, {0.0f, -190.0f}, {800.0f, 100.0f},
                                   "LEADERBOARDS", 72, palette::kGold);
    shape.Place(RectOf(*title), {0.0f, -70.0f});
    // The pointers go by position in TableTexts. Swapping the user and points columns, or naming
    // another period's field, would still compile and put texts in the wrong place. Upright,
    // tables 510 wide at -265 and 265 leave a gap of 20, and rows 510 apart leave 60 between cards
    // 450 high.
    AddTable(shape, panel, "DAILY", {-265.0f, 420.0f}, {-530.0f, 180.0f},
             {&home.leaderboard_userID_Daily, &home.leaderboard_points_Daily,
              &home.leaderboard_playerRank_Daily, &home.leaderboard_playerUID_Daily,
              &home.leaderboard_playerPoints_Daily});
    AddTable(shape, panel, "WEEKLY", {265.0f, 420.0f}, {0.0f, 180.0f},
             {&home.leaderboard_userID_Weekly, &home.leaderboard_points_Weekly,
              &home.leaderboard_playerRank_Weekly, &home.leaderboard_playerUID_Weekly,
              &home.leaderboard_playerPoints_Weekly});
    AddTable(shape, panel, "MONTHLY", {-265.0f, -90.0f}, {530.0f, 180.0f},
             {&home.leaderboard_userID_Monthly, &home.leaderboard_points_Monthly,
              &home.leaderboard_playerRank_Monthly, &home.leaderboard_playerUID_Monthly,
              &home.leaderboard_playerPoints_Monthly});
    // Fourth in order, so it opens the second landscape row. That row lies 470 below the first,
    // which leaves 20 between the cards.
    AddTable(shape, panel, "YEARLY", {265.0f, -90.0f}, {-530.0f, -290.0f},
             {&home.leaderboard_userID_Yearly, &home.leaderboard_points_Yearly,
              &home.leaderboard_playerRank_Yearly, &home.leaderboard_playerUID_Yearly,
              &home.leaderboard_playerPoints_Yearly});
    AddTable(shape, panel, "ALL TIME", {-265.0f, -600.0f}, {0.0f, -290.0f},
             {&home.leaderboard_userID_AllTime, &home.leaderboard_points_AllTime,
              &home.leaderboard_playerRank_AllTime, &home.leaderboard_playerUID_AllTime,
              &home.leaderboard_playerPoints_AllTime});
    // Takes the sixth cell of the grid in both shapes: beside the last table upright, and at the
    // end of the second row in landscape.
    engine::Button* close = AddButton(panel, "Close", anchor::kCenter, {265.0f, -600.0f},
                                      {420.0f, 150.0f}, palette::kGrey, "CLOSE", 56);
    close->onClick.Bind(home, "OnClickClose");
    shape.Place(RectOf(*close), {530.0f, -290.0f});
}

}  // namespace main_menu
