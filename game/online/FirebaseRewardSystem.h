/*
 * Holds the home panel's whole state in one object, shared by methods that are spread over several
 * source files. Three things meet here: the identity read at Start, the references a scene fills
 * through Fields, and the flags by which loads and clicks tell the per-frame panel rule what to
 * show. Code that wants a page opened or closed changes a flag, since ShowPanels sets the pages
 * again every frame.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/account/Answers.h"
#include "game/core/GameConstanst.h"
#include "game/online/UtcClock.h"

// The home panel of "MainMenu", the scene a login opens. It holds the logged-in identity for
// the scene, shows a UTC clock, grants one daily reward of platform points per UTC day and
// counts down to the next one at 00:00 UTC, shows the welcome panel once after each login,
// switches between the home, leaderboard and profile panels (filled by the loads of
// FirebaseRewardSystemProfile.cpp and FirebaseRewardSystemBoards.cpp), answers keyboard
// shortcuts, starts the game and logs out. One live instance per world.
class FirebaseRewardSystem : public engine::Behaviour {
public:
    // One column of a leaderboard table: a text per row.
    using Column = std::vector<engine::Ref<engine::Text>>;
    // The built-in picture shown when a profile picture cannot be had.
    static constexpr std::string_view kDefaultPicture = "default logo";

    // Callers must check for null: the slot is empty before Awake has run and after its holder is
    // destroyed.
    [[nodiscard]] static FirebaseRewardSystem* instance();

    // Awake overwrites this and mainUrlAPI from the backend's settings, so a value set in a scene
    // does not last.
    std::string apiKey;
    std::string mainUrlAPI;
    // Read from the "email" preference in Start.
    std::string current_Email;
    // The user id that ClaimAds copies when this panel exists. Start reads it from the
    // "Global_UID" preference.
    std::string current_UID;
    // Read in Start from the credential store, not from the preferences, and deleted there on
    // logout.
    std::string current_ACCESS_CODE;
    std::string current_Wallet;
    std::string current_IP = "192.168.0.1";
    std::int32_t qor_gold_claimed = 1;
    std::string sub_event = "GAME";
    // ClaimAds has a field of the same name that holds "LEVEL_COMPLETE".
    std::string reward_type = "DAILY";
    std::string game_name{GameConstanst::GameName};
    std::string game_comment = "Points earned on daily claim";
    // Separate from current_UID: Start does not fill this one, and ClaimAds does not read it.
    std::string currentUID;
    // Value-initialised, so it does not start at the present time. Fields does not visit it.
    UtcClock::TimePoint lastLoginRewardDateTime{};
    engine::Ref<engine::Text> timerText;
    // The UTC time of day, rewritten every frame by UTCZone; may be unset.
    engine::Ref<engine::Text> TimeTxt;
    engine::Ref<engine::Button> claimedButton;
    // Either Shift key presses it, but only while it is interactable.
    engine::Ref<engine::Button> dailyClaimButton;
    // Disabled in Start. Its interactable state also decides whether Return starts the game.
    engine::Ref<engine::Button> playButton;
    // The button that Return presses once playButton is interactable.
    engine::Ref<engine::Button> startButton;
    // The L key presses this and the P key presses profileButton, both without asking whether the
    // button is interactable.
    engine::Ref<engine::Button> leaderboardButton;
    engine::Ref<engine::Button> profileButton;
    // Hidden together with claimedPanel by CloseClaimPanels. Neither blocks the keyboard
    // shortcuts.
    engine::Ref<engine::GameObject> claimPanel;
    engine::Ref<engine::GameObject> claimedPanel;
    // Shared by the leaderboard, the profile and the greeting. ShowPanels may write it several
    // times in a frame, and the last write stands.
    engine::Ref<engine::GameObject> loadingPanel;
    // Shown only while the "Welcome" preference exists and both the profile and the picture are
    // loaded.
    engine::Ref<engine::GameObject> welcomePanel;
    engine::Ref<engine::GameObject> home_panel;
    // Set again every frame by ShowPanels, as profile_panel is, so showing or hiding it directly
    // does not last.
    engine::Ref<engine::GameObject> leaderboards_panel;
    engine::Ref<engine::GameObject> profile_panel;
    // With this and pictureLoaded true but goldLoaded false, the greeting can show while an opened
    // profile page still waits. If a load never sets its flag, the panels that need it stay hidden
    // behind loadingPanel.
    bool profileLoaded = false;
    bool goldLoaded = false;
    bool pictureLoaded = false;
    // The only load the leaderboard page waits for.
    bool leaderboardLoaded = false;
    // Must stay true for as long as the page is to be open, because clearing it hides the page at
    // the next ShowPanels.
    bool profileClicked = false;
    // ShowPanels does not make this and profileClicked exclude each other. With both set, both
    // pages are handled and the profile's readiness decides loadingPanel over the leaderboard's.
    bool leaderboardClicked = false;
    engine::Ref<engine::Text> pointsUITxt;
    engine::Ref<engine::Text> bramo_ingamePoints;

    std::int32_t limit = 10;
    // Colour of the leaderboard rows that are not the player's own.
    glm::vec4 tableTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The two columns of a period go to FillTable side by side. Nothing here makes them equally
    // long; that is up to whoever fills the lists.
    Column leaderboard_userID_Daily, leaderboard_points_Daily;
    Column leaderboard_userID_Weekly, leaderboard_points_Weekly;
    Column leaderboard_userID_Monthly, leaderboard_points_Monthly;
    Column leaderboard_userID_Yearly, leaderboard_points_Yearly;
    Column leaderboard_userID_AllTime, leaderboard_points_AllTime;
    engine::Ref<engine::Text> leaderboard_playerPoints_AllTime, leaderboard_playerRank_AllTime,
        leaderboard_playerUID_AllTime;
    engine::Ref<engine::Text> leaderboard_playerPoints_Daily, leaderboard_playerRank_Daily,
        leaderboard_playerUID_Daily;
    engine::Ref<engine::Text> leaderboard_playerPoints_Weekly, leaderboard_playerRank_Weekly,
        leaderboard_playerUID_Weekly;
    engine::Ref<engine::Text> leaderboard_playerPoints_Monthly, leaderboard_playerRank_Monthly,
        leaderboard_playerUID_Monthly;
    engine::Ref<engine::Text> leaderboard_playerPoints_Yearly, leaderboard_playerRank_Yearly,
        leaderboard_playerUID_Yearly;
    engine::Ref<engine::Text> meUIDTxt, meEmailTxt, meWalletTxt, meNameTxt, meRankTxt;
    engine::Ref<engine::Text> walletTxt, coinTxt, cointTMP;
    engine::Ref<engine::Text> welcomeUIDTxt, welcomeNameTxt, welcomeLastLoginTxt, welcomeEmailTxt,
        welcomeWalletTxt;
    engine::Ref<engine::Image> myProfilePic, welcomeProfilePic;
    std::string myPhotoUrl, welcomePhotoUrl;
    // Not the same fields as current_Email and current_Wallet above; Start fills only
    // current_Email.
    std::string myUID, currentEmail, currentWallet;

    // The screen's controls.
    void DailyClaimRewards();
    void Play();
    void LogoutToApplication();
    void UTCZone();
    // Stores the present UTC time and date under "ClaimedTime" and "ClaimedDate".
    void SaveTimeClaimed();
    void DirectToMainSite();
    void OnClickProfile();
    void OnClickLeaderboard();
    // Also called by ShowPanels when Escape is pressed on an open page.
    void OnClickClose();
    void LoadProfile();
    // Hides the claim answer panels (also Escape while one is shown).
    void CloseClaimPanels();

    // The built-in picture `resourceName`, or null (logged).
    static std::shared_ptr<const engine::Sprite> LoadSpriteFromResources(
        std::string_view resourceName);

    // Makes the panel's actions known to scenes; run once per process.
    static void RegisterActions();

    // The visitor receives each field under the given string, not under the member's own name, so
    // changing a string changes what the visitor sees even if the member stays the same. A new
    // member is not visited until it gets a line here.
    template <class V>
    void Fields(V& v) {
        v("apiKey", apiKey);
        v("mainUrlAPI", mainUrlAPI);
        v("current_Email", current_Email);
        v("current_UID", current_UID);
        // current_ACCESS_CODE, declared just before this field, is left out of the visit.
        v("current_Wallet", current_Wallet);
        v("current_IP", current_IP);
        v("qor_gold_claimed", qor_gold_claimed);
        v("sub_event", sub_event);
        v("reward_type", reward_type);
        v("game_name", game_name);
        v("game_comment", game_comment);
        v("currentUID", currentUID);
        v("timerText", timerText);
        v("TimeTxt", TimeTxt);
        v("claimedButton", claimedButton);
        v("dailyClaimButton", dailyClaimButton);
        v("playButton", playButton);
        v("startButton", startButton);
        v("leaderboardButton", leaderboardButton);
        v("profileButton", profileButton);
        v("claimPanel", claimPanel);
        v("claimedPanel", claimedPanel);
        v("loadingPanel", loadingPanel);
        v("welcomePanel", welcomePanel);
        v("home_panel", home_panel);
        v("leaderboards_panel", leaderboards_panel);
        v("profile_panel", profile_panel);
        // The run-time flags are visited as well, so a visitor that writes can decide which panels
        // the first Update shows.
        v("profileLoaded", profileLoaded);
        v("goldLoaded", goldLoaded);
        v("pictureLoaded", pictureLoaded);
        v("leaderboardLoaded", leaderboardLoaded);
        v("profileClicked", profileClicked);
        v("leaderboardClicked", leaderboardClicked);
        v("pointsUITxt", pointsUITxt);
        v("bramo_ingamePoints", bramo_ingamePoints);
        v("limit", limit);
        v("tableTextColor", tableTextColor);
        v("leaderboard_userID_Daily", leaderboard_userID_Daily);
        v("leaderboard_points_Daily", leaderboard_points_Daily);
        v("leaderboard_userID_Weekly", leaderboard_userID_Weekly);
        v("leaderboard_points_Weekly", leaderboard_points_Weekly);
        v("leaderboard_userID_Monthly", leaderboard_userID_Monthly);
        v("leaderboard_points_Monthly", leaderboard_points_Monthly);
        v("leaderboard_userID_Yearly", leaderboard_userID_Yearly);
        v("leaderboard_points_Yearly", leaderboard_points_Yearly);
        v("leaderboard_userID_AllTime", leaderboard_userID_AllTime);
        v("leaderboard_points_AllTime", leaderboard_points_AllTime);
        v("leaderboard_playerPoints_AllTime", leaderboard_playerPoints_AllTime);
        v("leaderboard_playerRank_AllTime", leaderboard_playerRank_AllTime);
        v("leaderboard_playerUID_AllTime", leaderboard_playerUID_AllTime);
        v("leaderboard_playerPoints_Daily", leaderboard_playerPoints_Daily);
        v("leaderboard_playerRank_Daily", leaderboard_playerRank_Daily);
        v("leaderboard_playerUID_Daily", leaderboard_playerUID_Daily);
        v("leaderboard_playerPoints_Weekly", leaderboard_playerPoints_Weekly);
        v("leaderboard_playerRank_Weekly", leaderboard_playerRank_Weekly);
        v("leaderboard_playerUID_Weekly", leaderboard_playerUID_Weekly);
        v("leaderboard_playerPoints_Monthly", leaderboard_playerPoints_Monthly);
        v("leaderboard_playerRank_Monthly", leaderboard_playerRank_Monthly);
        v("leaderboard_playerUID_Monthly", leaderboard_playerUID_Monthly);
        v("leaderboard_playerPoints_Yearly", leaderboard_playerPoints_Yearly);
        v("leaderboard_playerRank_Yearly", leaderboard_playerRank_Yearly);
        v("leaderboard_playerUID_Yearly", leaderboard_playerUID_Yearly);
        v("meUIDTxt", meUIDTxt);
        v("meEmailTxt", meEmailTxt);
        v("meWalletTxt", meWalletTxt);
        v("meNameTxt", meNameTxt);
        v("meRankTxt", meRankTxt);
        v("walletTxt", walletTxt);
        v("coinTxt", coinTxt);
        v("cointTMP", cointTMP);
        v("welcomeUIDTxt", welcomeUIDTxt);
        v("welcomeNameTxt", welcomeNameTxt);
        v("welcomeLastLoginTxt", welcomeLastLoginTxt);
        v("welcomeEmailTxt", welcomeEmailTxt);
        v("welcomeWalletTxt", welcomeWalletTxt);
        v("myProfilePic", myProfilePic);
        v("welcomeProfilePic", welcomeProfilePic);
        v("myPhotoUrl", myPhotoUrl);
        v("welcomePhotoUrl", welcomePhotoUrl);
        v("myUID", myUID);
        v("currentEmail", currentEmail);
        v("currentWallet", currentWallet);
    }

protected:
    // Takes the instance slot, or destroys this component if another panel already holds it.
    void Awake() override;
    void Start() override;
    // Refreshes the clock, then the panels, then answers the keys; the shortcuts depend on that
    // order.
    void Update() override;
    // Frees the slot only if this panel holds it.
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    // Daily reward (FirebaseRewardSystemDaily.cpp).
    void LoginReward();
    // The callback is taken by value so that the coroutine keeps its own copy while it is
    // suspended.
    engine::Routine LastLoginReward(
        std::function<void(UtcClock::TimePoint)> onLastLoginDateRetrieved);
    // Has the parameter that LastLoginReward's callback takes.
    void OnLastClaim(UtcClock::TimePoint claimed);
    // Whole seconds: from 22:30:00 UTC to the reset at 00:00 there are 5400.
    engine::Routine CountdownCoroutine(std::chrono::seconds initialTime);
    engine::Routine SendDailyReward();
    void UpdateTimerUI(std::chrono::seconds remainingTime);
    void TriggerReset();

    // Profile, points and picture (FirebaseRewardSystemProfile.cpp).
    engine::Routine GetUserProfile();
    engine::Routine ErrorUser();
    // The string is taken by value, as in LoadImage, because a reference could dangle once the
    // caller has gone on and the coroutine resumes.
    engine::Routine GetQOR_Gold(std::string QorGold);
    engine::Routine LoadUser();
    engine::Routine LoadImage(std::string imageUrl);
    // The sprite is const and shared, which suits the built-in picture: one object serves the
    // whole process.
    void ShowPicture(const std::shared_ptr<const engine::Sprite>& picture);

    // Leaderboards (FirebaseRewardSystemBoards.cpp).
    engine::Routine FetchLeaderboards();
    // `count` is a pointer to a member and selects which number of an entry goes into the points
    // column, so one function can fill the table of any period.
    void FillTable(const std::vector<account::LeaderboardEntry>& entries, Column& userIds,
                   Column& points, std::int32_t account::LeaderboardEntry::*count);

    // The per-frame panel rule.
    void ShowPanels();
    // Does nothing while AnyOverlayShown is true, so keys do not press buttons behind a page.
    void AnswerShortcuts();
    // Looks at the loading, welcome, profile and leaderboard panels. A further panel that should
    // silence the shortcuts has to be added to it.
    [[nodiscard]] bool AnyOverlayShown() const;
};
