#include "game/core/Profile.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fields/JsonFields.h"
#include "engine/fields/JsonText.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UnreadableFile.h"
#include "game/core/EventManager.h"

namespace {

// Per-world state of the profile's class.
struct ProfileStatics {
    CloudProgressLookup cloudProgress = nullptr;
};

CloudProgress* FindCloudProgress() {
    const CloudProgressLookup lookup =
        engine::World::Require().Statics<ProfileStatics>().cloudProgress;
    return lookup != nullptr ? lookup() : nullptr;
}

// The keys of a record's fields, in order.
struct KeyLister {
    std::vector<const char*> keys;

    template <class F>
    void operator()(const char* key, F&) {
        keys.push_back(key);
    }
};

// "a, b, c".
std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

}  // namespace

void Profile::SetCloudProgressLookup(CloudProgressLookup lookup) {
    engine::World::Require().Statics<ProfileStatics>().cloudProgress = lookup;
}

void Profile::SetRateShowed(bool value) {
    data.rateShowed = value;
    RequestSave();
}

void Profile::SetNoAds(bool value) {
    data.noAds = value;
    RequestSave();
}

void Profile::SetCoins(int value) {
    data.coins = value;
    RequestSave();
    // The bus is gone once the app has begun to quit; the coins are kept all the same.
    if (EventManager* bus = EventManager::Instance()) {
        bus->PostNotification(GameEvent::OnCoinChange, this);
    }
}

void Profile::SetLevel(int value) {
    data.level = value;
    RequestSave();
}

void Profile::SetCurrentSkin(PlayerSkin value) {
    data.currentSkin = value;
    RequestSave();
}

void Profile::SetSkinProgress(float value) {
    data.skinProgress = value;
    RequestSave();
}

void Profile::SetKeyAmount(int value) {
    data.keyAmount = value;
    RequestSave();
}

void Profile::UnlockSkin(PlayerSkin playerSkin) {
    data.currentSkin = playerSkin;
    data.ownedSkins.push_back(playerSkin);
    RequestSave();
}

bool Profile::OwnedSkin(PlayerSkin playerSkin) const {
    return std::find(data.ownedSkins.begin(), data.ownedSkins.end(), playerSkin) !=
           data.ownedSkins.end();
}

void Profile::CreateNewSkinProgress() {
    data.skinProgress = 0.0f;
    data.unlockSkinIndex += 1;
    RequestSave();
}

bool Profile::SaveData() {
    engine::FileFolder& folder = engine::PersistentFolders::Data();
    // A file that could not be read is never written over; once it is gone (the login
    // clears it), saving goes on as usual.
    if (fileHeld && folder.Exists(SAVE_NAME)) {
        return false;
    }
    fileHeld = false;
    const engine::Status written = folder.Write(SAVE_NAME, engine::ToJson(data));
    if (!written.ok()) {
        // A write that keeps failing (a full disk) is reported once, not every frame.
        if (written.message() != lastSaveError) {
            engine::log::Error("Cannot save game data: {}", written.message());
            lastSaveError = written.message();
        }
        return false;
    }
    if (!lastSaveError.empty()) {
        engine::log::Info("Game data saved again");
        lastSaveError.clear();
    }
    return true;
}

void Profile::ClearUserData() {
    if (const engine::Status removed = engine::PersistentFolders::Data().Remove(SAVE_NAME);
        !removed.ok()) {
        engine::log::Error("Cannot delete game data: {}", removed.message());
    }
}

namespace {

// Preference key of the digest of the saved progress the backend last acknowledged.
constexpr std::string_view kUploadedDigestKey = "UploadedSaveDigest";

// FNV-1a over the progress the backend keeps, as hexadecimal text: stable across runs and
// builds, and blind to what stays on the device (ads, owned skins, first open).
std::string ProgressDigest(const CloudProgressHolder& progress) {
    const std::string text = fmt::format("{} {} {} {} {} {}", progress.coins, progress.level,
                                         static_cast<int>(progress.currentSkin), progress.keyAmount,
                                         progress.skinProgress, progress.unlockSkinIndex);
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return fmt::format("{:016x}", hash);
}

}  // namespace

std::optional<CloudProgressHolder> Profile::SavedProgress() {
    std::string content;
    UserData saved;
    if (!engine::PersistentFolders::Data().Read(SAVE_NAME, content).ok() ||
        !engine::FromJson(content, saved).ok()) {
        return std::nullopt;
    }
    return CloudProgressHolder{saved.coins,     saved.level,        saved.currentSkin,
                               saved.keyAmount, saved.skinProgress, saved.unlockSkinIndex};
}

std::optional<CloudProgressHolder> Profile::UnacknowledgedProgress() {
    std::optional<CloudProgressHolder> saved = SavedProgress();
    if (saved && ProgressDigest(*saved) == engine::Preferences::GetString(kUploadedDigestKey)) {
        return std::nullopt;
    }
    return saved;
}

void Profile::MarkSaveFileUploaded() {
    if (const std::optional<CloudProgressHolder> saved = SavedProgress()) {
        engine::Preferences::SetString(kUploadedDigestKey, ProgressDigest(*saved));
    }
}

bool Profile::ClearUploadedUserData() {
    engine::FileFolder& folder = engine::PersistentFolders::Data();
    if (!folder.Exists(SAVE_NAME)) {
        return true;
    }
    // A file that cannot be read is kept too: it may hold what was never uploaded.
    if (!SavedProgress() || UnacknowledgedProgress()) {
        engine::log::Warning(
            "The saved game holds progress the backend has not acknowledged; it is kept");
        return false;
    }
    ClearUserData();
    return !folder.Exists(SAVE_NAME);
}

void Profile::Awake() {
    LoadData();
    if (CloudProgress* cloud = FindCloudProgress()) {
        const CloudProgressHolder holder = cloud->Holder();
        SetCoins(holder.coins);
        data.level = PlayableLevel(holder.level);
        data.currentSkin = holder.currentSkin;
        data.keyAmount = holder.keyAmount;
        data.skinProgress = holder.skinProgress;
        data.unlockSkinIndex = holder.unlockSkinIndex;
        if (const std::vector<std::string> changed = BringIntoRange(data); !changed.empty()) {
            engine::log::Warning(
                "The cloud progress held values out of range ({}); they were "
                "brought to the nearest valid ones",
                JoinNames(changed));
        }
    }
    // The merged record is written on the next frame.
    needSave = true;
    Initialized = true;
}

void Profile::Update() {
    if (!needSave) {
        return;
    }
    // A failed write leaves the request standing: the next frame tries again. A held file
    // is not written, but the cloud still gets the progress.
    if (!SaveData() && !fileHeld) {
        return;
    }
    Upload();
    needSave = false;
}

void Profile::OnApplicationPause(bool paused) {
    if (paused && (SaveData() || fileHeld)) {
        Upload();
    }
}

void Profile::OnApplicationQuit() {
    data.firstOpen = false;
    static_cast<void>(SaveData());
}

void Profile::LoadData() {
    data = UserData();
    fileHeld = false;
    engine::FileFolder& folder = engine::PersistentFolders::Data();
    if (!folder.Exists(SAVE_NAME)) {
        engine::log::Error("Cannot load game data!");
        return;
    }
    engine::Json json;
    engine::JsonReadContext context;
    if (const engine::Status read = ReadSaveFile(folder, json, context); !read.ok()) {
        data = UserData();
        fileHeld = engine::DealWithUnreadable(folder, SAVE_NAME, "saved game", read) ==
                   engine::UnreadableOutcome::Held;
        return;
    }
    // Keys that are missing or hold the wrong type keep the defaults of a new record.
    KeyLister lister;
    UserData().Fields(lister);
    std::vector<std::string> missing;
    for (const char* key : lister.keys) {
        if (!json.contains(key)) {
            missing.emplace_back(key);
        }
    }
    if (!missing.empty() || !context.mismatches.empty()) {
        engine::log::Warning(
            "Game data in {} is incomplete (missing: {}; unreadable: {}); "
            "those fields take their defaults",
            SAVE_NAME, JoinNames(missing), JoinNames(context.mismatches));
    }
    std::vector<std::string> changed = BringIntoRange(data);
    for (std::string& name : context.clamped) {
        if (std::find(changed.begin(), changed.end(), name) == changed.end()) {
            changed.push_back(std::move(name));
        }
    }
    if (!changed.empty()) {
        engine::log::Warning(
            "Game data in {} held values out of range ({}); they were brought "
            "to the nearest valid ones",
            SAVE_NAME, JoinNames(changed));
    }
}

engine::Status Profile::ReadSaveFile(engine::FileFolder& folder, engine::Json& json,
                                     engine::JsonReadContext& context) {
    std::string text;
    if (engine::Status read = folder.Read(SAVE_NAME, text); !read.ok()) {
        return read;
    }
    if (engine::Status parsed = engine::ParseJson(text, json); !parsed.ok()) {
        return parsed;
    }
    return engine::FromJsonValue(json, data, context);
}

void Profile::Upload() {
    if (CloudProgress* cloud = FindCloudProgress()) {
        cloud->UploadData();
    }
}

void Profile::Reload() {
    if (CloudProgress* cloud = FindCloudProgress()) {
        cloud->LoadData();
    }
}
