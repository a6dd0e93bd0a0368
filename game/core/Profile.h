#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/fields/JsonFields.h"
#include "engine/platform/DataDirectory.h"
#include "game/core/PlayerSkin.h"
#include "game/core/Singleton.h"
#include "game/core/UserData.h"

// The progress of the cloud progress service's last load: what the profile takes from it
// when the profile is created.
struct CloudProgressHolder {
    int coins = 0;
    int level = 0;
    PlayerSkin currentSkin = PlayerSkin::Default;
    int keyAmount = 0;
    float skinProgress = 0.0f;
    int unlockSkinIndex = 0;

    friend bool operator==(const CloudProgressHolder&, const CloudProgressHolder&) = default;
};

// The level a cloud record's level stands for: a record holds 0 until its first level is
// saved, and an empty holder (nothing loaded yet, or zeroed by a logout) holds 0 too.
[[nodiscard]] constexpr int PlayableLevel(int recorded) noexcept {
    return recorded == 0 ? 1 : recorded;
}

// The cloud progress service as the profile sees it.
class CloudProgress {
public:
    virtual ~CloudProgress() = default;

    // The values of the last load.
    [[nodiscard]] virtual CloudProgressHolder Holder() const = 0;
    // Uploads the profile's current values.
    virtual void UploadData() = 0;
    // Loads the progress of the logged-in user into the profile.
    virtual void LoadData() = 0;
};

// Answers the cloud progress service's live instance, or null when there is none.
using CloudProgressLookup = CloudProgress* (*)();

// The player's progress and economy, kept in memory as one UserData and on the device as
// "user.dat" in the data folder. Every change raises a save request; the next frame writes the
// file once (however many changes there were) and asks the cloud progress service to upload.
// When created, the profile reads the file and then takes the level, coins, keys and skin
// progress from the cloud progress service: the cloud copy is the authority.
class Profile : public Singleton<Profile> {
public:
    static constexpr std::string_view SAVE_NAME = "user.dat";
    // No code reads it.
    static constexpr std::string_view LEVEL_DATA_NAME = "LevelData";

    // The record; code elsewhere may change its fields and then set needSave itself.
    UserData data;
    // Creation has finished.
    bool Initialized = false;
    // A save is due on the next frame.
    bool needSave = false;

    // Where the profile finds the cloud progress service in the current world; null (the
    // default) until that service exists. Without it the profile keeps the file's values
    // and saves without uploading.
    static void SetCloudProgressLookup(CloudProgressLookup lookup);
    // Asks the cloud progress service to upload the current values, if it exists.
    static void Upload();
    // Asks the cloud progress service to load the progress again, if it exists.
    static void Reload();

    // Properties. Each setter stores into `data` and raises a save request.
    [[nodiscard]] bool FirstOpen() const noexcept { return data.firstOpen; }
    [[nodiscard]] bool RateShowed() const noexcept { return data.rateShowed; }
    void SetRateShowed(bool value);
    [[nodiscard]] bool NoAds() const noexcept { return data.noAds; }
    void SetNoAds(bool value);
    [[nodiscard]] int Coins() const noexcept { return data.coins; }
    // Also posts OnCoinChange on the event bus, with this profile as the sender.
    void SetCoins(int value);
    [[nodiscard]] int Level() const noexcept { return data.level; }
    void SetLevel(int value);
    [[nodiscard]] PlayerSkin CurrentSkin() const noexcept { return data.currentSkin; }
    void SetCurrentSkin(PlayerSkin value);
    [[nodiscard]] float SkinProgress() const noexcept { return data.skinProgress; }
    void SetSkinProgress(float value);
    [[nodiscard]] int UnlockSkinIndex() const noexcept { return data.unlockSkinIndex; }
    [[nodiscard]] int KeyAmount() const noexcept { return data.keyAmount; }
    void SetKeyAmount(int value);

    // Wears `playerSkin` and adds it to the owned skins (a second time if already owned).
    void UnlockSkin(PlayerSkin playerSkin);
    [[nodiscard]] bool OwnedSkin(PlayerSkin playerSkin) const;
    // Starts the progress toward the next skin in the unlock order.
    void CreateNewSkinProgress();
    void RequestSave() noexcept { needSave = true; }
    // Writes the file now, crash-safely. False when the write failed (that is logged) or when
    // a save file that could not be opened is being left as it is.
    bool SaveData();
    // Deletes the save file; the profile in memory stays as it is.
    static void ClearUserData();
    // Deletes the save file when the backend holds its progress, so the next login loads
    // the progress from there; keeps it when it holds progress whose upload was never
    // acknowledged (MarkSaveFileUploaded). True when the file is gone.
    static bool ClearUploadedUserData();
    // Records that the backend acknowledged an upload of the progress the save file now
    // holds (its coins, level, skin, keys, skin progress and unlock index).
    static void MarkSaveFileUploaded();
    // The progress of the save file, or none when there is no usable file.
    [[nodiscard]] static std::optional<CloudProgressHolder> SavedProgress();
    // The progress of the save file when the backend never acknowledged it; none when there
    // is no usable file or the backend holds what it says.
    [[nodiscard]] static std::optional<CloudProgressHolder> UnacknowledgedProgress();

protected:
    // Creation: reads the file, takes the cloud values, requests a save.
    void Awake() override;
    // The save of the frame, when one was requested.
    void Update() override;
    // Going to the background saves and uploads, whether or not a save was requested.
    void OnApplicationPause(bool paused) override;
    // Replaces the Singleton's handler, so the profile stays reachable while the app quits:
    // records that the app has been opened before and saves, without uploading.
    void OnApplicationQuit() override;

private:
    // Fills `data` from the save file, or with defaults when there is none or it is unusable.
    // An unusable file is set aside, or held when it cannot be opened (DealWithUnreadable).
    void LoadData();
    // Reads the save file into `json` and `data`; fails when it cannot be used at all.
    engine::Status ReadSaveFile(engine::FileFolder& folder, engine::Json& json,
                                engine::JsonReadContext& context);

    // The save file could not be opened: it is left as it is and not written over.
    bool fileHeld = false;
    // The reason of the last failed write, so that a run of failures logs once.
    std::string lastSaveError;
};
