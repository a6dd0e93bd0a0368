/*
 * Drives the home panel frame by frame against scripted backend answers and checks what it shows,
 * stores and requests. A test scripts its answers on `client` first, then calls Open, which builds
 * a fresh HomePanelWorld, stores a login and loads the main menu; stepping frames after that lets
 * the answers take effect and moves the UTC clock. Answers are matched by path, and a path left
 * unscripted gives the panel nothing it can use. A failed profile load logs the player out after
 * three seconds, so tests without a profile answer stay shorter than that unless the logout is
 * what they check.
 */
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "HomeAnswers.h"
#include "HomePanelWorld.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/net/Url.h"
#include "engine/platform/Preferences.h"
#include "game/account/Credentials.h"
#include "game/online/premiumScript.h"
#include "server/Picture.h"

using engine::Preferences;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

namespace home_panel_test {

namespace answers = home_answers;

// The tests compare this colour exactly, so its components must equal the panel's highlight to the
// last bit.
constexpr glm::vec4 kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const UtcClock::TimePoint kNoon{HomePanelWorld::kNoon};
// The start of kNoon's UTC day, 2026-12-25 00:00:00; the next midnight, when a claim reopens, is
// this plus 24 hours.
const UtcClock::TimePoint kMidnight = kNoon - hours(12);

// Sets the time zone for one test and puts the old one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // setenv may overwrite the buffer getenv points into, so the old value is copied before
        // the change.
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; without it local-time conversions could go on using
        // the old zone.
        tzset();
    }
    ~TimeZone() {
        // An unset TZ differs from an empty one, so a variable that was absent is removed instead
        // of set to an empty string.
        old_ ? setenv("TZ", old_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

struct HomePanel : testing::Test {
    std::shared_ptr<engine::ScriptedHttpClient> client =
        std::make_shared<engine::ScriptedHttpClient>();
    std::unique_ptr<HomePanelWorld> world;

    // A logged-in player on the main menu at `now`.
    void Open(UtcClock::TimePoint now = kNoon, bool welcome = true) {
        // The old world must go before the new one is built: its destructor uninstalls the
        // process-wide backend, and plain assignment would run that after the new world had
        // installed its own.
        world.reset();
        world = std::make_unique<HomePanelWorld>(client, ScriptedHomeSettings(), now);
        world->LogIn(answers::kUid, "CODE-123", welcome);
        world->Open();
    }
    FirebaseRewardSystem& home() const { return world->home(); }

    void ScriptProfile(const std::string& email = "ada@example.com") {
        client->ScriptAnswer("/getUserDataById", 200, answers::Profile(email, 1'798'160'400));
        client->ScriptAnswer("/getUserPointsById", 200, answers::Points(1234, 56, 3));
        // Two answers are queued so that two requests for the picture can be served.
        ScriptPicture();
        ScriptPicture();
        // The profile load starts the progress load, which turns Play on.
        client->ScriptAnswer(
            "/checkAccessCode", 200,
            R"({"success":true,"userGameData":{"gamedata":{"bramo_current_level":1}}})");
        client->ScriptAnswer("/updateUserGameData", 200, R"({"success":true})");
    }
    void ScriptPicture() {
        client->ScriptAnswer("/photo/u1a2b3c4d5e6f7a8.png", 200,
                             server::ProfilePicturePng(answers::kUid));
    }
    void ScriptStatus(UtcClock::TimePoint claimed) {
        client->ScriptAnswer("/getGameDataForUser", 200,
                             answers::ClaimedAt(claimed.time_since_epoch().count()));
    }
    void ScriptBoards(const std::vector<std::string>& uids,
                      const std::vector<std::string>& weekly) {
        client->ScriptAnswer("/getAllLeaderboards", 200, answers::Boards(uids, weekly));
    }

    // Copies of the requests sent so far whose parsed path equals `path`, in the order the client
    // lists them. A request whose address does not parse is passed over.
    [[nodiscard]] std::vector<engine::HttpRequest> RequestsTo(const std::string& path) const {
        std::vector<engine::HttpRequest> found;
        for (const engine::HttpRequest& request : client->requests()) {
            const std::optional<engine::UrlParts> parts = engine::ParseUrl(request.url);
            if (parts && parts->path == path) {
                found.push_back(request);
            }
        }
        return found;
    }
    // The amount in the latest claim's body, or 0 when no claim was sent. A body without a numeric
    // qor_gold_claimed makes the JSON library throw, which fails the test.
    [[nodiscard]] int ClaimedPoints() const {
        const std::vector<engine::HttpRequest> claims = RequestsTo("/addDailyReward");
        return claims.empty()
                   ? 0
                   : nlohmann::json::parse(claims.back().body)["qor_gold_claimed"].get<int>();
    }
    [[nodiscard]] static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object->activeSelf();
    }
    [[nodiscard]] static bool On(const engine::Ref<engine::Button>& button) {
        return button->interactable();
    }
};

struct StatusCase {
    const char* name;
    long status;
    // Used only with status 200; the 404 row's value never reaches the panel.
    UtcClock::TimePoint claimed;
    // What the button says one second after the answer.
    const char* text;
    bool claimable;
};

// The clock starts at noon, and 61 frames later it reads 12:00:01, which leaves 43,199 seconds to
// midnight: 11:59:59. The day decides, not the elapsed time: 23:59:59 yesterday is barely twelve
// hours ago and claimable, while 00:00:00 today, one second later, is not.
TEST_F(HomePanel, TheDailyRewardIsClaimableUnlessClaimedOnTheSameUtcDay) {
    const StatusCase cases[] = {
        {"claimed 23:59:59 yesterday", 200, kMidnight - seconds(1), "Claim Now", true},
        {"claimed this morning", 200, kMidnight + hours(8), "11:59:59", false},
        {"claimed at 00:00:00 today", 200, kMidnight, "11:59:59", false},
        {"no record for this game", 404, kMidnight + hours(8), "Claim Now", true},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        client = std::make_shared<engine::ScriptedHttpClient>();
        if (c.status == 200) {
            ScriptStatus(c.claimed);
        } else {
            client->ScriptAnswer("/getGameDataForUser", c.status, R"({"error":"No game data"})");
        }
        Open();
        EXPECT_EQ(home().timerText->text, "Loading");
        EXPECT_FALSE(On(home().claimedButton));
        world->Step();
        // A claimable reward shows in the first frame, but a countdown writes its first text only
        // after a second, so the other rows are checked later.
        if (c.claimable) {
            EXPECT_EQ(home().timerText->text, "Claim Now") << "at once";
        }
        world->StepSeconds(1.0f);
        EXPECT_EQ(home().timerText->text, c.text);
        EXPECT_EQ(On(home().claimedButton), c.claimable);
    }
}

TEST_F(HomePanel, TheCountdownReachingMidnightReopensTheClaimWithoutARequest) {
    // Six seconds are played here, so the profile must load or the panel would log out after
    // three.
    ScriptProfile();
    ScriptStatus(kMidnight + hours(10));
    // Starts at 23:59:57. After 2 + 60 frames the clock reads 23:59:58, so 00:00:02 is left; the
    // next two seconds bring 00:00:01 and then midnight.
    Open(kMidnight + hours(24) - seconds(3));
    world->Step(2);
    EXPECT_EQ(home().timerText->text, "Loading") << "until the first second has passed";
    world->StepSeconds(1.0f);
    EXPECT_EQ(home().timerText->text, "00:00:02");
    world->StepSeconds(1.0f);
    EXPECT_EQ(home().timerText->text, "00:00:01");
    EXPECT_FALSE(On(home().claimedButton));
    world->StepSeconds(1.0f);
    EXPECT_EQ(home().timerText->text, "Claim Now");
    EXPECT_TRUE(On(home().claimedButton));
    world->StepSeconds(3.0f);
    EXPECT_EQ(home().timerText->text, "Claim Now") << "the countdown has ended";
    EXPECT_EQ(RequestsTo("/getGameDataForUser").size(), 1u);
    // By now 362 frames have passed, six whole seconds, so the clock reads 00:00:03 on the 26th.
    home().SaveTimeClaimed();
    EXPECT_EQ(Preferences::GetString("ClaimedTime"), "00:00:03 UTC");
    EXPECT_EQ(Preferences::GetString("ClaimedDate"), "2026-12-26");
}

struct PassCase {
    const char* name;
    std::optional<bool> active;  // no answer at all when empty
    UtcClock::TimePoint expiry;
    int points;
};

// Two points need both the active flag and an expiry later than the clock: noon minus one second
// counts as expired, and a future expiry does not help a pass flagged inactive. An unanswered pass
// request counts as no pass.
TEST_F(HomePanel, AClaimAsksForTwoPointsOnlyWhileAPassIsActive) {
    const TimeZone zone("EST5");
    const PassCase cases[] = {
        {"active pass", true, kMidnight + hours(24), 2},
        {"pass flagged active but expired", true, kNoon - seconds(1), 1},
        {"pass no longer active", false, kNoon + hours(48), 1},
        {"no answer", std::nullopt, kNoon, 1},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        client = std::make_shared<engine::ScriptedHttpClient>();
        ScriptProfile();
        if (c.active) {
            client->ScriptAnswer("/getUserPremium", 200,
                                 answers::Pass(*c.active, c.expiry.time_since_epoch().count()));
        }
        client->ScriptAnswer("/getGameDataForUser", 404, "{}");
        client->ScriptAnswer("/addDailyReward", 200, R"({"success":true,"msg":"claimed"})");
        Open();
        world->Step(3);
        ASSERT_EQ(home().timerText->text, "Claim Now");
        const premiumScript* premium = premiumScript::instance();
        ASSERT_NE(premium, nullptr);
        const bool premiumShown = c.points == 2;
        EXPECT_EQ(premium->isAdDisable, premiumShown);
        EXPECT_EQ(premium->premIcon->activeSelf(), premiumShown);
        EXPECT_EQ(premium->premExpiryObj1->activeSelf(), premiumShown);
        EXPECT_EQ(premium->rewardPremiumText->text, premiumShown ? "2 QORGOLDS" : "1 QORGOLD");
        if (premiumShown) {
            // 2026-12-26 00:00 UTC is 19:00 the evening before, five hours west.
            EXPECT_EQ(premium->premExpiryText->text, "12/25/2026 19:00:00");
        }
        home().DailyClaimRewards();
        // The text changes and the request is recorded within the call itself, before another
        // frame runs.
        EXPECT_EQ(home().timerText->text, "Claiming");
        EXPECT_EQ(ClaimedPoints(), c.points);
        world->Step(2);
        // Reads 1 even where the body asked for 2, which is why ClaimedPoints looks at the request
        // and not at this member.
        EXPECT_EQ(home().qor_gold_claimed, 1);
        EXPECT_TRUE(Shown(home().claimPanel));
        // Only the first read has a scripted answer; the second is checked by its request alone.
        EXPECT_EQ(RequestsTo("/getGameDataForUser").size(), 2u) << "the status is read again";
        EXPECT_EQ(RequestsTo("/getUserDataByCode").size(), 1u) << "the user is refreshed";
        world.reset();
    }
}

TEST_F(HomePanel, AFailedClaimShowsItsPanelAndReadsTheStatusAgain) {
    client->ScriptAnswer("/getGameDataForUser", 404, "{}");
    client->ScriptAnswer("/addDailyReward", 409, R"({"msg":"Daily reward already claimed today"})");
    Open(kNoon, false);
    world->Step(2);
    home().DailyClaimRewards();
    world->Step(2);
    EXPECT_TRUE(Shown(home().claimedPanel));
    EXPECT_FALSE(Shown(home().claimPanel));
    EXPECT_EQ(RequestsTo("/getGameDataForUser").size(), 2u);
    EXPECT_TRUE(RequestsTo("/getUserDataByCode").empty());
    world->screens.input().TapKey(engine::Key::Escape);
    world->Step();
    EXPECT_FALSE(Shown(home().claimedPanel)) << "Escape hides it";
}

TEST_F(HomePanel, TheProfileFillsTheWelcomeAndProfilePanels) {
    const TimeZone zone("EST5");
    ScriptProfile("");
    Open();
    EXPECT_TRUE(Shown(home().loadingPanel));
    EXPECT_FALSE(On(home().playButton));
    // Three frames cover the chain of loads: the profile answer leads to the picture and progress
    // loads, and the progress load turns Play on.
    world->Step(3);
    FirebaseRewardSystem& panel = home();
    EXPECT_TRUE(Shown(panel.welcomePanel));
    EXPECT_FALSE(Shown(panel.loadingPanel));
    EXPECT_TRUE(On(panel.playButton));
    EXPECT_EQ(panel.welcomeNameTxt->text, "Ada Runner");
    EXPECT_EQ(panel.welcomeUIDTxt->text, answers::kUid);
    // The first four and last four characters stay: 0xabcdef0123456789 becomes 0xab...6789.
    EXPECT_EQ(panel.walletTxt->text, "0xab...6789");
    EXPECT_EQ(panel.welcomeWalletTxt->text, "0xab...6789");
    // 2026-12-25 01:00 UTC is still the 24th five hours west.
    EXPECT_EQ(panel.welcomeLastLoginTxt->text, "12-24-2026");
    // No e-mail on the account: shown as such, while the progress upload names the user id.
    EXPECT_EQ(panel.meEmailTxt->text, "Not Connected");
    EXPECT_EQ(panel.welcomeEmailTxt->text, "Not Connected");
    EXPECT_EQ(panel.current_Email, answers::kUid);
    EXPECT_EQ(panel.cointTMP->text, "1234");
    EXPECT_EQ(panel.meRankTxt->text, "3");
    EXPECT_EQ(panel.leaderboard_playerRank_Weekly->text, "#4");
    EXPECT_EQ(panel.leaderboard_playerPoints_Weekly->text, "56");
    EXPECT_EQ(panel.leaderboard_playerUID_Daily->text, "u1a2...f7a8");
    ASSERT_NE(panel.myProfilePic->sprite, nullptr);
    EXPECT_EQ(panel.myProfilePic->sprite->width(), 80);
    EXPECT_EQ(panel.welcomeProfilePic->sprite, panel.myProfilePic->sprite);

    // The welcome panel holds the shortcuts back until it is closed.
    world->screens.input().TapKey(engine::Key::P);
    world->Step();
    EXPECT_FALSE(panel.profileClicked);
    panel.OnClickClose();
    // The key that LogIn set is gone once the panel is closed, so a later load does not find the
    // welcome due.
    EXPECT_FALSE(Preferences::HasKey("Welcome"));
    world->Step();
    world->screens.input().TapKey(engine::Key::P);
    world->Step(3);
    EXPECT_TRUE(Shown(panel.profile_panel));
    EXPECT_FALSE(Shown(panel.loadingPanel));
}

// A missing address, a 404 and an undecodable body end alike: pictureLoaded turns true, as it
// means settled rather than fetched, the default logo stands in and the welcome panel still opens.
TEST_F(HomePanel, APictureThatCannotBeHadShowsTheDefaultLogo) {
    struct PictureCase {
        const char* name;
        std::string url;
        long status;
        std::string body;
    };
    const PictureCase cases[] = {
        {"no address", "", 200, ""},
        {"not found", answers::kPhoto, 404, "missing"},
        {"not a picture", answers::kPhoto, 200, "<html>not a picture</html>"},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        client = std::make_shared<engine::ScriptedHttpClient>();
        // No points are scripted: the welcome panel does not wait for them.
        client->ScriptAnswer("/getUserDataById", 200, answers::Profile("a@example.com", 0, c.url));
        for (int i = 0; i < 2; ++i) {
            client->ScriptAnswer("/photo/u1a2b3c4d5e6f7a8.png", c.status, c.body);
        }
        Open();
        world->Step(3);
        ASSERT_TRUE(home().pictureLoaded);
        ASSERT_NE(home().myProfilePic->sprite, nullptr);
        EXPECT_EQ(home().myProfilePic->sprite->name(), "default logo");
        EXPECT_TRUE(Shown(home().welcomePanel));
        world.reset();
    }
}

// With nothing scripted the profile load fails. 2.9 seconds are 174 frames and 0.2 are 12, so the
// checks fall at 2.9 and just after 3.1 seconds, either side of the limit.
TEST_F(HomePanel, AFailedProfileLoadLogsOutAfterThreeSeconds) {
    Open();
    EXPECT_EQ(Preferences::GetString("Global_UID"), answers::kUid);
    world->StepSeconds(2.9f);
    EXPECT_TRUE(Shown(home().loadingPanel));
    EXPECT_EQ(world->screens.Scenes(), std::vector<std::string>{"MainMenu"});
    world->StepSeconds(0.2f);
    world->Step();
    EXPECT_EQ(world->screens.Scenes(), std::vector<std::string>{"FirebaseLogin"});
    EXPECT_FALSE(Preferences::HasKey("Global_UID"));
    EXPECT_FALSE(account::Credentials::Has(account::kAccessCodeKey));
    EXPECT_EQ(premiumScript::instance(), nullptr) << "the next login checks the pass again";
    // The logout saved the login's keys away; the login scene then makes the next login's
    // welcome due again.
    const auto saved = world->SavedPreferences();
    EXPECT_FALSE(saved->HasKey("Global_UID"));
    EXPECT_FALSE(saved->HasKey("Welcome"));
    EXPECT_EQ(Preferences::GetInt("Welcome"), 1);
}

// The tables start at 1000 points and drop by 100 a row, so the third row reads 800. The second
// load moves the player from weekly row 1 to row 2, counted from zero: the old row has to lose its
// colour as the new one gains it.
TEST_F(HomePanel, LeaderboardsFillTheirRowsAndMarkOnlyThePlayersOwn) {
    ScriptProfile();
    ScriptBoards({"aaaa1111bbbb", "cccc2222dddd", "eeee3333ffff"},
                 {"aaaa1111bbbb", answers::kUid, "eeee3333ffff"});
    // The next load: the player has dropped a place in the weekly table.
    ScriptBoards({}, {"aaaa1111bbbb", "eeee3333ffff", answers::kUid});
    Open(kNoon, false);
    world->Step(3);
    FirebaseRewardSystem& panel = home();
    ASSERT_EQ(panel.leaderboard_userID_Daily.size(), 10u);
    EXPECT_EQ(panel.leaderboard_userID_Daily[2]->text, "eeee...ffff");
    EXPECT_EQ(panel.leaderboard_points_Daily[2]->text, "800");
    EXPECT_EQ(panel.leaderboard_userID_Daily[3]->text, "-") << "rows past the entries stay";
    EXPECT_EQ(panel.leaderboard_points_Daily[3]->text, "");
    EXPECT_EQ(panel.leaderboard_points_AllTime[0]->text, "1000");
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(panel.leaderboard_userID_Weekly[row]->color == kYellow, row == 1) << row;
        EXPECT_NE(panel.leaderboard_userID_Daily[row]->color, kYellow) << row;
    }

    world->screens.input().TapKey(engine::Key::L);
    world->Step(2);
    EXPECT_TRUE(Shown(panel.leaderboards_panel));
    world->screens.input().TapKey(engine::Key::Escape);
    world->Step(3);
    EXPECT_FALSE(Shown(panel.leaderboards_panel));
    // One request came from the first load and one from closing, so opening with L sends none.
    EXPECT_EQ(RequestsTo("/getAllLeaderboards").size(), 2u) << "closing asks again";
    EXPECT_NE(panel.leaderboard_userID_Weekly[1]->color, kYellow);
    EXPECT_EQ(panel.leaderboard_userID_Weekly[2]->color, kYellow);
    EXPECT_EQ(panel.leaderboard_userID_Daily[0]->text, "aaaa...bbbb") << "an empty table keeps";
}

TEST_F(HomePanel, BoardsThatAnswerBeforeTheProfileStillMarkThePlayer) {
    // No profile answer yet: the stored login names the player.
    ScriptBoards({}, {"aaaa1111bbbb", answers::kUid});
    Open(kNoon, false);
    world->Step(2);
    // Guards the point of the test: with a profile id already present, the mark would not prove
    // that the stored login was used.
    ASSERT_TRUE(home().currentUID.empty());
    EXPECT_EQ(home().leaderboard_userID_Weekly[1]->color, kYellow);
    EXPECT_NE(home().leaderboard_userID_Weekly[0]->color, kYellow);
}

// Each case scripts the other panel's data and leaves its own out, so the panel it opens waits for
// data that does not come and the loading overlay stays.
TEST_F(HomePanel, AFailedPointsOrLeaderboardLoadKeepsTheOverlayUntilClosed) {
    struct FailCase {
        const char* name;
        bool profile;  // the profile panel, else the leaderboards
    };
    for (const FailCase c : {FailCase{"points", true}, FailCase{"leaderboards", false}}) {
        SCOPED_TRACE(c.name);
        client = std::make_shared<engine::ScriptedHttpClient>();
        client->ScriptAnswer("/getUserDataById", 200, answers::Profile("a@example.com", 0));
        ScriptPicture();
        ScriptPicture();
        if (c.profile) {
            ScriptBoards({"aaaa1111bbbb"}, {});
        } else {
            client->ScriptAnswer("/getUserPointsById", 200, answers::Points(1, 1, 1));
        }
        Open(kNoon, false);
        world->Step(3);
        FirebaseRewardSystem& panel = home();
        c.profile ? panel.OnClickProfile() : panel.OnClickLeaderboard();
        world->StepSeconds(2.0f);
        EXPECT_TRUE(Shown(panel.loadingPanel));
        EXPECT_FALSE(Shown(c.profile ? panel.profile_panel : panel.leaderboards_panel));
        panel.OnClickClose();
        world->Step();
        EXPECT_FALSE(Shown(panel.loadingPanel));
        EXPECT_TRUE(Shown(panel.home_panel));
        // The first load asks for the profile by id, so the request by code after closing is the
        // first of its kind; the leaderboards use one path for both loads, which gives two.
        EXPECT_EQ(RequestsTo(c.profile ? "/getUserDataByCode" : "/getAllLeaderboards").size(),
                  c.profile ? 1u : 2u)
            << "the data is asked for again";
        world.reset();
    }
}

TEST_F(HomePanel, ShortcutsPressTheirButtonsOnlyWithNothingOver) {
    ScriptProfile();
    client->ScriptAnswer("/getGameDataForUser", 404, "{}");
    Open();
    world->Step(3);
    ASSERT_TRUE(Shown(home().welcomePanel));
    world->screens.input().TapKey(engine::Key::LeftShift);
    world->Step();
    EXPECT_TRUE(RequestsTo("/addDailyReward").empty()) << "the welcome panel is over";
    home().OnClickClose();
    world->Step();
    world->screens.input().TapKey(engine::Key::RightShift);
    world->Step();
    // The claim has no scripted answer; the request alone shows that the shortcut worked.
    EXPECT_EQ(RequestsTo("/addDailyReward").size(), 1u);
    world->Step(2);
    world->screens.input().TapKey(engine::Key::Return);
    world->Step(3);
    // Return presses Play, which needs the progress load scripted by ScriptProfile, and one press
    // brings up both scenes.
    EXPECT_EQ(world->screens.Scenes(), (std::vector<std::string>{"Gameplay", "Home"}));
}

}  // namespace home_panel_test
