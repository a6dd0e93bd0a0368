/*
 * Drives the main menu's home panel by polling. Awake claims the world's single instance slot, and
 * Start reads the stored identity and starts the profile and leaderboard loads. From then on
 * Update turns the loaded and clicked flags into visible panels, and only then looks at the
 * keyboard shortcuts. The stored "Welcome" key decides whether the greeting may show; playing,
 * logging out and quitting each remove it.
 */
#include "game/online/FirebaseRewardSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/Preferences.h"
#include "engine/routines/Routines.h"
#include "engine/ui/UiActions.h"
#include "game/account/Backend.h"
#include "game/account/Credentials.h"
#include "game/online/GameProgress.h"
#include "game/online/PanelState.h"
#include "game/online/premiumScript.h"

using engine::Input;
using engine::Key;
using engine::Preferences;

namespace {

// Kept in the world's statics rather than in a global, so the slot belongs to one world.
struct RewardSystemStatics {
    engine::Ref<FirebaseRewardSystem> instance;
};

// What a logout forgets, the access code aside (it lives in the credential store).
constexpr const char* kLogoutKeys[] = {"forget",        "AutoLogIn",    "Play",     "Welcome",
                                       "dropdown",      "SuccessLogIn", "LoggedIn", "Global_UID",
                                       "Global_Wallet", "remember",     "email"};

// Presses `button` as a click would.
void Press(const engine::Ref<engine::Button>& button) {
    // The button's interactable state is not checked here; a caller that cares must check it
    // first.
    if (button) {
        button->onClick.Invoke();
    }
}

}  // namespace

// Null when no panel holds the slot. ClaimAds relies on that to fall back to the stored login.
FirebaseRewardSystem* FirebaseRewardSystem::instance() {
    return engine::World::Require().Statics<RewardSystemStatics>().instance.get();
}

void FirebaseRewardSystem::RegisterActions() {
    using engine::UiActions;
    // The names are plain text, so renaming a method does not rename its action.
    UiActions::Register("DailyClaimRewards", &FirebaseRewardSystem::DailyClaimRewards);
    UiActions::Register("Play", &FirebaseRewardSystem::Play);
    UiActions::Register("LogoutToApplication", &FirebaseRewardSystem::LogoutToApplication);
    UiActions::Register("SaveTimeClaimed", &FirebaseRewardSystem::SaveTimeClaimed);
    UiActions::Register("DirectToMainSite", &FirebaseRewardSystem::DirectToMainSite);
    UiActions::Register("OnClickProfile", &FirebaseRewardSystem::OnClickProfile);
    UiActions::Register("OnClickLeaderboard", &FirebaseRewardSystem::OnClickLeaderboard);
    UiActions::Register("OnClickClose", &FirebaseRewardSystem::OnClickClose);
    UiActions::Register("LoadProfile", &FirebaseRewardSystem::LoadProfile);
    UiActions::Register("CloseClaimPanels", &FirebaseRewardSystem::CloseClaimPanels);
}

void FirebaseRewardSystem::Awake() {
    auto& statics = engine::World::Require().Statics<RewardSystemStatics>();
    // A second panel destroys only its own component and returns before it touches the slot or
    // reads the settings.
    if (statics.instance && statics.instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    statics.instance = this;
    const account::Backend& backend = account::Backend::Current();
    apiKey = backend.settings().platform_api_key;
    mainUrlAPI = backend.settings().base_url;
}

void FirebaseRewardSystem::OnDestroy() {
    auto& statics = engine::World::Require().Statics<RewardSystemStatics>();
    // A rejected duplicate is destroyed too; without this test it would clear the slot of the live
    // panel.
    if (statics.instance.get() == this) {
        statics.instance = nullptr;
    }
}

void FirebaseRewardSystem::Start() {
    panel::Show(loadingPanel, true);
    if (playButton) {
        // This also blocks the Return shortcut, which asks for an interactable playButton.
        playButton->SetInteractable(false);
    }
    // Gives the clock a text before the first Update.
    UTCZone();
    engine::StartRoutine(*this, GetUserProfile());
    engine::StartRoutine(*this, FetchLeaderboards());
    panel::Show(leaderboards_panel, false);
    current_UID = Preferences::GetString("Global_UID");
    current_ACCESS_CODE = account::Credentials::ReadOrEmpty(account::kAccessCodeKey);
    current_Email = Preferences::GetString("email");
    LoginReward();
}

void FirebaseRewardSystem::Update() {
    UTCZone();
    // Must come before AnswerShortcuts, which stays quiet depending on the panels set here.
    ShowPanels();
    AnswerShortcuts();
    // ShowPanels reads the same key press, so one Escape can close a claim answer and a page
    // together.
    if ((panel::Shown(claimPanel) || panel::Shown(claimedPanel)) &&
        Input::GetKeyDown(Key::Escape)) {
        CloseClaimPanels();
    }
}

void FirebaseRewardSystem::CloseClaimPanels() {
    panel::Show(claimPanel, false);
    panel::Show(claimedPanel, false);
}

// The three blocks share loadingPanel and the last one to write it wins: the welcome rule
// overrides the profile, and the profile overrides the leaderboard. With nothing clicked and no
// "Welcome" key, loadingPanel is left as it was.
void FirebaseRewardSystem::ShowPanels() {
    const bool escape = Input::GetKeyDown(Key::Escape);
    if (leaderboardClicked) {
        panel::Show(leaderboards_panel, leaderboardLoaded);
        panel::Show(loadingPanel, !leaderboardLoaded);
        if (escape) {
            OnClickClose();
        }
    } else {
        panel::Show(leaderboards_panel, false);
    }
    if (profileClicked) {
        // The profile page also waits for goldLoaded, which the welcome panel below does not need.
        const bool ready = profileLoaded && goldLoaded && pictureLoaded;
        panel::Show(profile_panel, ready);
        panel::Show(loadingPanel, !ready);
        if (escape) {
            OnClickClose();
        }
    } else {
        panel::Show(profile_panel, false);
    }
    // Only the presence of the key counts, not its value.
    if (!Preferences::HasKey("Welcome")) {
        panel::Show(welcomePanel, false);
    } else {
        const bool ready = profileLoaded && pictureLoaded;
        panel::Show(welcomePanel, ready);
        panel::Show(loadingPanel, !ready);
    }
}

// The claim answer panels are not counted, so shortcuts still work while one of them is shown.
bool FirebaseRewardSystem::AnyOverlayShown() const {
    return panel::Shown(loadingPanel) || panel::Shown(welcomePanel) ||
           panel::Shown(profile_panel) || panel::Shown(leaderboards_panel);
}

void FirebaseRewardSystem::AnswerShortcuts() {
    if (AnyOverlayShown()) {
        return;
    }
    // The gate is playButton, but the button pressed is startButton; both must be set for Return
    // to work.
    if (Input::GetKeyDown(Key::Return) && playButton && playButton->interactable()) {
        Press(startButton);
    }
    if (Input::GetKeyDown(Key::L)) {
        Press(leaderboardButton);
    }
    if (Input::GetKeyDown(Key::P)) {
        Press(profileButton);
    }
    const bool shift = Input::GetKeyDown(Key::LeftShift) || Input::GetKeyDown(Key::RightShift);
    // Press would fire a disabled button as well, so this test keeps Shift from claiming while the
    // claim is closed.
    if (shift && dailyClaimButton && dailyClaimButton->interactable()) {
        Press(dailyClaimButton);
    }
}

void FirebaseRewardSystem::Play() {
    engine::World::Require().LoadScene("Gameplay", engine::LoadSceneMode::Single);
    // Without this the greeting would show again on returning to the menu from a run.
    Preferences::DeleteKey("Welcome");
}

// Clears the progress first, then the stored keys and the access code, and finally destroys the
// objects that carry the user's progress and pass.
void FirebaseRewardSystem::LogoutToApplication() {
    GameProgress* progress = GameProgress::Instance();
    if (progress != nullptr) {
        progress->DeleteData();
    }
    for (const char* key : kLogoutKeys) {
        Preferences::DeleteKey(key);
    }
    account::Credentials::Delete(account::kAccessCodeKey);
    Preferences::Save();
    // The login scene opens only once the store no longer holds the code. The objects below are
    // destroyed either way.
    if (!account::Credentials::Has(account::kAccessCodeKey)) {
        engine::World::Require().LoadScene("FirebaseLogin", engine::LoadSceneMode::Single);
    }
    // A fresh login loads the progress and checks the pass again.
    if (progress != nullptr) {
        engine::Destroy(progress->gameObject());
    }
    if (premiumScript* premium = premiumScript::instance()) {
        engine::Destroy(premium->gameObject());
    }
}

void FirebaseRewardSystem::UTCZone() {
    if (TimeTxt) {
        TimeTxt->text = UtcClock::TimeOfDayText(UtcClock::Now());
    }
}

void FirebaseRewardSystem::SaveTimeClaimed() {
    // One reading serves both strings. Two readings around midnight could pair 23:59:59 with the
    // next day's date.
    const UtcClock::TimePoint now = UtcClock::Now();
    Preferences::SetString("ClaimedTime", UtcClock::TimeOfDayText(now));
    Preferences::SetString("ClaimedDate", UtcClock::DateText(now));
}

void FirebaseRewardSystem::DirectToMainSite() {
    engine::OpenAddress::Open(account::Backend::Current().settings().web_site_url);
}

void FirebaseRewardSystem::OnApplicationQuit() {
    // A later start of the game then shows no greeting unless the key has been stored again.
    Preferences::DeleteKey("Welcome");
}
