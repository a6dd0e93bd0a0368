/*
 * Keeps the player's progress in step between the Profile, its save file and the backend. LoadData
 * first sends progress the backend has not acknowledged, waits for the upload queue to go idle,
 * then requests the stored progress, which Apply spreads over the current fields, the Profile and
 * the home panel. In the other direction the Profile's values go into a payload for the queue,
 * which Update polls and which reports back through Acknowledge. Until loaded_ is set, UploadData
 * sends nothing, so starting values cannot replace what the backend holds.
 */
#include "game/online/GameProgress.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fields/JsonFields.h"
#include "engine/platform/Preferences.h"
#include "engine/routines/Routines.h"
#include "game/account/Answers.h"
#include "game/account/Backend.h"
#include "game/core/GameConstanst.h"
#include "game/online/MenuHomePanel.h"

namespace {

// The player whose progress the save file holds: unacknowledged progress goes only to them.
constexpr std::string_view kSaveOwnerKey = "SavedProgressOwner";

// Fixed values of the progress requests.
constexpr const char* kIpAddress = "192.1.1.1";
constexpr std::int32_t kDataVersion = 15;
constexpr std::int32_t kUploadExit = 200;

// Reached through the World by way of Statics(). The panel lookup starts as MenuHomePanel and can
// be replaced with SetHomePanelLookup.
struct GameProgressStatics {
    engine::Ref<GameProgress> instance;
    ProgressHomePanelLookup homePanel = &MenuHomePanel;
};

GameProgressStatics& Statics() {
    return engine::World::Require().Statics<GameProgressStatics>();
}

// Null when no lookup is set or when the lookup finds no panel, so each caller checks before using
// it.
ProgressHomePanel* HomePanel() {
    const ProgressHomePanelLookup lookup = Statics().homePanel;
    return lookup != nullptr ? lookup() : nullptr;
}

// Fills the six fields that make up the player's progress and leaves the others, such as the
// version, at their defaults. The skin travels as its integer value, and Apply casts it back.
account::GameData ProgressOf(const CloudProgressHolder& progress) {
    account::GameData data;
    data.bramo_ingame_points = progress.coins;
    data.bramo_current_level = progress.level;
    data.bramo_ingame_keys = progress.keyAmount;
    data.bramo_character_unlocked = static_cast<std::int32_t>(progress.currentSkin);
    data.bramo_character_progress = progress.skinProgress;
    data.bramo_unlock_skin_index = progress.unlockSkinIndex;
    return data;
}

// Compares the six progress fields alone. bramo_exit and bramo_current_version are left out
// because UploadNewInGameData sets them and ProgressOf does not, so comparing them could make
// equal progress look different. The skin progress has to match exactly.
bool SameProgress(const account::GameData& a, const account::GameData& b) {
    return a.bramo_ingame_points == b.bramo_ingame_points &&
           a.bramo_current_level == b.bramo_current_level &&
           a.bramo_ingame_keys == b.bramo_ingame_keys &&
           a.bramo_character_unlocked == b.bramo_character_unlocked &&
           a.bramo_character_progress == b.bramo_character_progress &&
           a.bramo_unlock_skin_index == b.bramo_unlock_skin_index;
}

// The values are matched by position: coins, level, skin, keys, skin progress, unlock index.
// Several of them are plain numbers, so a swapped pair could compile unnoticed. Holder() lists its
// fields in the same order.
account::GameData ProfileProgress(const Profile& profile) {
    return ProgressOf({profile.Coins(), profile.Level(), profile.CurrentSkin(), profile.KeyAmount(),
                       profile.SkinProgress(), profile.UnlockSkinIndex()});
}

}  // namespace

GameProgress* GameProgress::Instance() {
    return Statics().instance.get();
}

void GameProgress::SetHomePanelLookup(ProgressHomePanelLookup lookup) {
    Statics().homePanel = lookup;
}

// The first instance registers itself and survives scene changes. A later one destroys itself and
// returns before registered_ is set, which tells OnDestroy to leave the first one's registration
// alone.
void GameProgress::Awake() {
    GameProgressStatics& statics = Statics();
    if (statics.instance && statics.instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    statics.instance = engine::Ref<GameProgress>(this);
    registered_ = true;
    engine::DontDestroyOnLoad(gameObject());
    const account::Backend& backend = account::Backend::Current();
    mainUrlAPI = backend.settings().base_url;
    checkAccessCodeURL = backend.Url("/checkAccessCode");
    updateUserGameData = backend.Url("/updateUserGameData");
    // The handler is set after the assignment, because assigning a new ProgressUploads replaces
    // the whole object, including any handler set on it earlier.
    uploads_ = ProgressUploads(updateUserGameData);
    uploads_.SetOnAcknowledged(
        [this](const account::RequestPayload& payload) { Acknowledge(payload); });
    // The lookup asks Instance() on every call and does not capture this, so it yields null once
    // OnDestroy has cleared the registration.
    Profile::SetCloudProgressLookup([]() -> CloudProgress* { return GameProgress::Instance(); });
    // A profile made before the first load takes this progress rather than zeros, so the
    // save file is not written over with defaults before it has been delivered.
    unacknowledged_ = Profile::UnacknowledgedProgress();
    // These fields are what Holder() hands out. loaded_ stays false here, so UploadData still
    // waits for a load from the backend.
    if (unacknowledged_) {
        currentInGamePointsHolder = unacknowledged_->coins;
        currentLevel = unacknowledged_->level;
        currentCharacterUnlocked = unacknowledged_->currentSkin;
        currentInGameKeysHolder = unacknowledged_->keyAmount;
        currentCharacterProgress = unacknowledged_->skinProgress;
        currentUnlockSkinIndex = unacknowledged_->unlockSkinIndex;
    }
}

// Gives the upload queue its turn every frame; the routines below wait for it to become idle.
void GameProgress::Update() {
    uploads_.Poll(engine::Time::frameCount());
}

CloudProgressHolder GameProgress::Holder() const {
    return {currentInGamePointsHolder, currentLevel,
            currentCharacterUnlocked,  currentInGameKeysHolder,
            currentCharacterProgress,  currentUnlockSkinIndex};
}

// Without a home panel the identity from the previous call is used again. The id and code are
// passed as copies, so a later change of identity_ does not alter a load already under way.
void GameProgress::LoadData() {
    if (const ProgressHomePanel* panel = HomePanel()) {
        identity_ = panel->Identity();
    }
    engine::StartRoutine(*this, LoadInGameDataFromCloudFirebase(identity_.current_UID,
                                                                identity_.current_ACCESS_CODE));
}

// Sends progress left over from an earlier run and reports through delivered whether the load may
// go on. It is true when nothing was pending or the progress belonged to another account, and
// after an upload it is true only if the backend acknowledged it. The reference points into the
// frame of the awaiting routine, which stays alive until this one ends.
engine::Routine GameProgress::UploadSavedProgress(std::string uid, bool& delivered) {
    delivered = true;
    if (!unacknowledged_) {
        co_return;
    }
    // If the file was saved for player A and player B logs in, A's progress is dropped from memory
    // and not uploaded under B's id. delivered stays true, so B's own load goes ahead.
    if (engine::Preferences::GetString(kSaveOwnerKey) != uid) {
        engine::log::Warning(
            "The saved game holds progress of another account; it is not sent to this one");
        unacknowledged_.reset();
        co_return;
    }
    // A copy, because Acknowledge may clear unacknowledged_ once the upload is answered.
    const account::GameData saved = ProgressOf(*unacknowledged_);
    UploadNewInGameData(identity_.current_Email, uid, identity_.current_ACCESS_CODE,
                        saved.bramo_ingame_points, saved.bramo_ingame_keys,
                        saved.bramo_current_level, saved.bramo_character_unlocked,
                        saved.bramo_character_progress, saved.bramo_unlock_skin_index);
    co_await engine::WaitUntil([this] { return uploads_.idle(); });
    // An idle queue says that nothing is in flight, not that the upload succeeded. Acknowledge
    // clears unacknowledged_ when the matching payload is accepted, so a value still present here
    // means it was not delivered.
    delivered = !unacknowledged_.has_value();
}

// Runs in a fixed order: deliver the saved progress, let other uploads finish, then ask the
// backend. Loading earlier could bring back values older than those in the save file. Each failure
// returns without touching the current fields or loaded_, so after a failed first load UploadData
// still sends nothing.
engine::Routine GameProgress::LoadInGameDataFromCloudFirebase(std::string uid,
                                                              std::string accessCode) {
    bool delivered = false;
    co_await UploadSavedProgress(uid, delivered);
    if (!delivered) {
        engine::log::Error(
            "The saved progress could not be uploaded; it is kept and the load waits for the "
            "next attempt");
        co_return;
    }
    // A load answered while an upload is still on its way would bring back older values.
    if (!uploads_.idle()) {
        co_await engine::WaitUntil([this] { return uploads_.idle(); });
    }
    account::RequestPayload body;
    body.uid = uid;
    body.code = std::move(accessCode);
    body.game_name = GameConstanst::GameName;
    body.ip_address = kIpAddress;
    body.game_data.bramo_current_level = 1;
    body.game_data.bramo_current_version = kDataVersion;
    // Taken just before the request, so any upload submitted during the wait shows up as a
    // different count. If it is 3 here and an upload makes it 4 before the answer comes, the
    // answer's older values are not applied.
    const std::uint64_t uploadsBefore = uploads_.submitted();
    const engine::HttpResponse response = co_await account::Backend::Current().PostJsonTo(
        checkAccessCodeURL, engine::ToJson(body), account::ApiKey::Platform);
    if (!response.succeeded()) {
        engine::log::Error("Game data load failed: {} {}", engine::OutcomeName(response.outcome),
                           response.error);
        co_return;
    }
    account::ApiResponse answer;
    if (const engine::Status read = engine::FromJson(response.body, answer); !read.ok()) {
        engine::log::Error("Game data load failed: {}", read.message());
        co_return;
    }
    if (!answer.success) {
        engine::log::Warning("Game data not found in the response.");
        co_return;
    }
    if (uploads_.submitted() != uploadsBefore) {
        // The player moved on while the load was away; the newer local progress stands.
        engine::log::Info("Game data loaded; the progress saved meanwhile is kept");
        // Nothing is applied, yet the backend did answer for this player, so uploads and Play are
        // allowed just as after a normal load.
        loaded_ = true;
        if (ProgressHomePanel* panel = HomePanel()) {
            panel->EnablePlay();
        }
        co_return;
    }
    Apply(answer.userGameData.gamedata, uid);
}

// Makes the backend's answer the current progress. The fields are filled before the Profile is
// looked up, so they hold the values even when no Profile exists yet.
void GameProgress::Apply(const account::GameData& loaded, const std::string& uid) {
    const std::string points = std::to_string(loaded.bramo_ingame_points);
    currentInGamePointsHolder = loaded.bramo_ingame_points;
    currentInGameKeysHolder = loaded.bramo_ingame_keys;
    currentLevel = loaded.bramo_current_level;
    currentCharacterUnlocked = static_cast<PlayerSkin>(loaded.bramo_character_unlocked);
    currentCharacterProgress = loaded.bramo_character_progress;
    currentUnlockSkinIndex = loaded.bramo_unlock_skin_index;
    loaded_ = true;
    // From here on the save file counts as this player's. UploadSavedProgress compares this key
    // with the id of the next login before it sends anything.
    engine::Preferences::SetString(kSaveOwnerKey, uid);
    if (Profile* profile = Profile::Instance()) {
        profile->SetCoins(loaded.bramo_ingame_points);
        // The Profile gets the level that PlayableLevel returns, while currentLevel keeps the
        // number exactly as the backend sent it.
        profile->SetLevel(PlayableLevel(loaded.bramo_current_level));
        profile->SetCurrentSkin(currentCharacterUnlocked);
        profile->SetKeyAmount(loaded.bramo_ingame_keys);
        profile->SetSkinProgress(loaded.bramo_character_progress);
    }
    if (ProgressHomePanel* panel = HomePanel()) {
        panel->ShowInGamePoints(points);
        panel->EnablePlay();
    }
    engine::log::Info("Game data loaded (level {})", loaded.bramo_current_level);
}

// Sends the Profile's present values under the identity that LoadData stored. It does nothing
// before a load has settled or without a Profile.
void GameProgress::UploadData() {
    if (!loaded_) {
        engine::log::Debug("Game data not uploaded: the player's progress has not been loaded");
        return;
    }
    const Profile* profile = Profile::Instance();
    if (profile == nullptr) {
        return;
    }
    const account::GameData progress = ProfileProgress(*profile);
    UploadNewInGameData(identity_.current_Email, identity_.current_UID,
                        identity_.current_ACCESS_CODE, progress.bramo_ingame_points,
                        progress.bramo_ingame_keys, progress.bramo_current_level,
                        progress.bramo_character_unlocked, progress.bramo_character_progress,
                        progress.bramo_unlock_skin_index);
}

// Passes the caller's values and identity straight on. The loaded_ check sits in UploadData and
// does not apply here.
void GameProgress::UploadInGameDataFunction(const std::string& email, const std::string& currentUID,
                                            const std::string& code, int points, int keys,
                                            int currentLvl, int charUnlocked, float charProgress,
                                            int unlockSkinIndex) {
    UploadNewInGameData(email, currentUID, code, points, keys, currentLvl, charUnlocked,
                        charProgress, unlockSkinIndex);
}

// The common end of every upload in this class: the saved progress, UploadData and
// UploadInGameDataFunction all come through here, so lastSubmitted_ reflects the latest of them.
void GameProgress::UploadNewInGameData(const std::string& email, const std::string& currentUID,
                                       const std::string& accessCode, int points, int keys,
                                       int currentLvl, int charUnlocked, float charProgress,
                                       int unlockSkinIndex) {
    account::RequestPayload body;
    body.email = email;
    body.uid = currentUID;
    body.code = accessCode;
    body.game_name = GameConstanst::GameName;
    body.ip_address = kIpAddress;
    body.game_data.bramo_ingame_points = points;
    body.game_data.bramo_current_level = currentLvl;
    body.game_data.bramo_ingame_keys = keys;
    body.game_data.bramo_character_unlocked = charUnlocked;
    body.game_data.bramo_character_progress = charProgress;
    body.game_data.bramo_unlock_skin_index = unlockSkinIndex;
    body.game_data.bramo_exit = kUploadExit;
    body.game_data.bramo_current_version = kDataVersion;
    // Copied before the move on the next line, after which body can no longer be relied on.
    // FlushForExit uses the copy to avoid sending the same progress twice.
    lastSubmitted_ = body.game_data;
    uploads_.Submit(std::move(body));
}

// Called with the payload the backend has accepted, and makes two separate checks. The first
// clears the pending progress that UploadSavedProgress waits on. The second marks the save file as
// uploaded if its contents match: with 100 coins in the payload and 120 in the file, the file
// stays unmarked until the 120 are acknowledged too.
void GameProgress::Acknowledge(const account::RequestPayload& payload) {
    if (unacknowledged_ && SameProgress(ProgressOf(*unacknowledged_), payload.game_data)) {
        unacknowledged_.reset();
    }
    // The save file may already hold something newer; only what the backend now has counts.
    const std::optional<CloudProgressHolder> saved = Profile::SavedProgress();
    if (saved && SameProgress(ProgressOf(*saved), payload.game_data)) {
        Profile::MarkSaveFileUploaded();
    }
}

// Resets values in memory. The Profile, the save file and the backend's record are not touched,
// and loaded_ keeps its state.
void GameProgress::DeleteData() {
    currentInGamePointsHolder = 0;
    currentInGameKeysHolder = 0;
    currentLevel = 0;
    currentCharacterUnlocked = PlayerSkin::Default;
    currentCharacterProgress = 0.0f;
}

// Saves and sends what is still outstanding before the object or the application goes away.
// Without a completed load the Profile is neither saved nor uploaded here, but uploads already
// queued are still flushed.
void GameProgress::FlushForExit() {
    if (loaded_) {
        if (Profile* profile = Profile::Instance()) {
            // The file first, so that the acknowledgement can mark what it holds.
            if (profile->needSave && profile->SaveData()) {
                // Cleared only after SaveData reports success, so a failed write leaves the need
                // to save standing.
                profile->needSave = false;
            }
            const account::GameData progress = ProfileProgress(*profile);
            // Progress equal to the last submission is not queued again; if that one is still on
            // its way, the flush below covers it. If 100 coins were submitted and the Profile now
            // holds 110, a new upload is made.
            if (!lastSubmitted_ || !SameProgress(*lastSubmitted_, progress)) {
                UploadData();
            }
        }
    }
    // Flush gets kFlushDeadline as its limit, and its result is dropped because nothing here acts
    // on it. Progress that was not acknowledged leaves the save file unmarked, since marking
    // happens in Acknowledge.
    if (!uploads_.idle()) {
        static_cast<void>(uploads_.Flush(kFlushDeadline));
    }
}

void GameProgress::OnApplicationQuit() {
    FlushForExit();
}

// A duplicate that Awake turned away never registered and leaves at once, so it neither flushes
// nor clears the live instance. Outside a quit this is the last chance to save and upload, so the
// full FlushForExit runs.
void GameProgress::OnDestroy() {
    if (!registered_) {
        return;
    }
    // On quit the profile has had its say already; only what is still on its way is awaited.
    if (!engine::World::Require().isQuitting()) {
        FlushForExit();
    } else if (!uploads_.idle()) {
        static_cast<void>(uploads_.Flush(kFlushDeadline));
    }
    // Cleared after the flush, so Instance() still finds this object while its last uploads are
    // being answered.
    Statics().instance = engine::Ref<GameProgress>();
}
