#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "game/core/PlayerSkin.h"
#include "game/core/Profile.h"
#include "game/online/ProgressHomePanel.h"
#include "game/online/ProgressUploads.h"

// The player's progress kept on the backend: loaded into the profile after login and
// uploaded whenever the profile saves. One live instance, kept across scene loads until a
// logout destroys it.
//
// Uploads go out in order (see ProgressUploads), and only once this instance has loaded the
// player's progress, so the defaults of a profile that has not been filled yet never
// overwrite what the backend holds. Progress the save file holds but the backend never
// acknowledged (an upload that failed, a quit before the answer) is uploaded first when the
// same player logs in again, before the load.
class GameProgress : public engine::Behaviour, public CloudProgress {
public:
    // How long quitting or a logout waits for the last upload.
    static constexpr std::chrono::milliseconds kFlushDeadline{2'000};

    std::string checkAccessCodeURL;
    std::string updateUserGameData;
    std::string mainUrlAPI;
    // The last downloaded progress (or, before the first load, the save file's progress the
    // backend has not acknowledged), which a profile created now takes.
    std::int32_t currentInGamePointsHolder = 0;
    std::int32_t currentInGameKeysHolder = 0;
    std::int32_t currentLevel = 0;
    std::int32_t currentUnlockSkinIndex = 0;
    PlayerSkin currentCharacterUnlocked = PlayerSkin::Default;
    float currentCharacterProgress = 0.0f;

    // The live instance, or null.
    [[nodiscard]] static GameProgress* Instance();
    // Where the menu's home panel is found in the current world (the menu's FirebaseRewardSystem
    // unless told otherwise; null: nowhere).
    static void SetHomePanelLookup(ProgressHomePanelLookup lookup);

    // Loads the logged-in player's progress into the profile.
    void LoadData() override;
    // Uploads the profile's current progress.
    void UploadData() override;
    // Zeroes the holder (the unlock-skin index stays).
    void DeleteData();
    void UploadInGameDataFunction(const std::string& email, const std::string& currentUID,
                                  const std::string& code, int points, int keys, int currentLvl,
                                  int charUnlocked, float charProgress, int unlockSkinIndex);

    [[nodiscard]] CloudProgressHolder Holder() const override;
    // A load has filled the profile since this instance was created.
    [[nodiscard]] bool loaded() const noexcept { return loaded_; }
    // The uploads, for whoever must know when they have landed.
    [[nodiscard]] const ProgressUploads& uploads() const noexcept { return uploads_; }

    template <class V>
    void Fields(V& v) {
        v("checkAccessCodeURL", checkAccessCodeURL);
        v("updateUserGameData", updateUserGameData);
        v("mainUrlAPI", mainUrlAPI);
        v("currentInGamePointsHolder", currentInGamePointsHolder);
        v("currentInGameKeysHolder", currentInGameKeysHolder);
        v("currentLevel", currentLevel);
        v("currentUnlockSkinIndex", currentUnlockSkinIndex);
        v("currentCharacterUnlocked", currentCharacterUnlocked);
        v("currentCharacterProgress", currentCharacterProgress);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Routine LoadInGameDataFromCloudFirebase(std::string uid, std::string accessCode);
    void UploadNewInGameData(const std::string& email, const std::string& currentUID,
                             const std::string& accessCode, int points, int keys, int currentLvl,
                             int charUnlocked, float charProgress, int unlockSkinIndex);
    // Sends the save file's unacknowledged progress ahead of the load, when it is `uid`'s.
    // False when it could not be delivered, so the load must not overwrite it.
    engine::Routine UploadSavedProgress(std::string uid, bool& delivered);
    // Fills the holder, the profile and the home panel from a loaded record.
    void Apply(const account::GameData& loaded, const std::string& uid);
    void Acknowledge(const account::RequestPayload& payload);
    // Sends the profile's progress if it differs from the last one handed in, then waits
    // for the uploads to land.
    void FlushForExit();

    PlayerIdentity identity_;
    ProgressUploads uploads_{""};
    // The save file's progress that never reached the backend, until it is delivered.
    std::optional<CloudProgressHolder> unacknowledged_;
    std::optional<account::GameData> lastSubmitted_;
    bool loaded_ = false;
    bool registered_ = false;
};
