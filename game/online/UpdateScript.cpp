/*
 * Compares the installed version with the one the backend lists and halts the game when they
 * differ. Awake claims the single instance, gathers the device's address and version, and starts
 * checkVersion, which ends in ShowOutOfDate on a mismatch. Failed requests and malformed answers
 * are logged and let the game go on. The connectivity probe and the wireless settings are separate
 * helpers that the check does not use.
 */
#include "game/online/UpdateScript.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fields/JsonText.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/routines/Routines.h"
#include "engine/ui/UiActions.h"
#include "game/account/Answers.h"
#include "game/account/Backend.h"

namespace {

// Kept in the world's statics rather than in a global, so the instance belongs to the current
// world.
struct UpdateScriptStatics {
    engine::Ref<UpdateScript> instance;
};

UpdateScriptStatics& Statics() {
    return engine::World::Require().Statics<UpdateScriptStatics>();
}

// The answer holds the version record: an object with an object "data" whose "admin_flags"
// is an object. The record reader fills in missing parts, so their presence is checked here.
bool HasVersionRecord(const engine::Json& answer) {
    if (!answer.is_object()) {
        return false;
    }
    const auto data = answer.find("data");
    // The type is tested before looking inside, so a "data" that is null or a list counts as a
    // missing record.
    if (data == answer.end() || !data->is_object()) {
        return false;
    }
    const auto flags = data->find("admin_flags");
    return flags != data->end() && flags->is_object();
}

}  // namespace

UpdateScript* UpdateScript::instance() {
    return Statics().instance.get();
}

void UpdateScript::RegisterActions() {
    engine::UiActions::Register("updateHereClicked", &UpdateScript::updateHereClicked);
}

void UpdateScript::Awake() {
    UpdateScriptStatics& statics = Statics();
    // A second copy, such as one from a scene loaded again, destroys its whole game object and
    // leaves the first in place.
    if (statics.instance && statics.instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    statics.instance = engine::Ref<UpdateScript>(this);
    // Set only on the instance that claimed the slot, so that OnDestroy of a rejected copy does
    // not clear the survivor's entry.
    registered_ = true;
    engine::DontDestroyOnLoad(gameObject());
    const account::Backend& backend = account::Backend::Current();
    mainUrlAPI = backend.settings().base_url;
    loadIP();
    currentGameVersion = engine::DeviceInfo::AppVersion();
    gameUpdateSite = backend.settings().store_url + "?id=" + kApplicationId;
    // loadIP leaves the address empty when none was found, and then no version request is made.
    if (!ipAddress.empty()) {
        engine::StartRoutine(*this, checkVersion());
    }
}

void UpdateScript::OnDestroy() {
    if (registered_) {
        Statics().instance = engine::Ref<UpdateScript>();
    }
}

void UpdateScript::loadIP() {
    // Turns "no address" into an empty string, which is what Awake tests for.
    ipAddress = GetLocalIPAddress().value_or(std::string());
}

std::optional<std::string> UpdateScript::GetLocalIPAddress() const {
    const engine::HostAddressLookup lookup = engine::DeviceInfo::ResolveOwnHostName();
    if (!lookup.socketError.empty()) {
        engine::log::Warning("SocketException: {}", lookup.socketError);
        return std::nullopt;
    }
    // The first IPv4 entry in the lookup's order wins; other address families are skipped.
    for (const engine::HostAddress& address : lookup.addresses) {
        if (address.family == engine::HostAddress::Family::IPv4) {
            return address.text;
        }
    }
    engine::log::Warning("No network adapters with an IPv4 address in the system!");
    return std::nullopt;
}

engine::Routine UpdateScript::checkVersion() {
    const engine::QueryPairs query = {{"game_name", gamename}};
    const engine::HttpResponse response =
        co_await account::Backend::Current().Get("/getGameData", query, account::ApiKey::Platform);
    if (!response.succeeded()) {
        // Logs the answer's body when there is no error text, so that the warning still says
        // something.
        engine::log::Warning("Error fetching game version: {}",
                             response.error.empty() ? response.body : response.error);
        co_return;
    }
    engine::Json answer;
    account::version::RootObject record;
    // The order matters: the text is parsed first, then its shape is checked, and only then is the
    // record filled. Without the shape check, an answer lacking "admin_flags" would be read as
    // default flags and could pass for a version mismatch.
    if (!engine::ParseJson(response.body, answer).ok() || !HasVersionRecord(answer) ||
        !engine::FromJson(response.body, record).ok()) {
        engine::log::Warning("Invalid response structure or null data.");
        co_return;
    }
    const account::version::AdminFlags& flags = record.data.admin_flags;
    // The comparison is plain equality, not an ordering: with "1.2" installed and "1.1" listed the
    // game also counts as out of date. A true updateStatus skips the comparison altogether,
    // whatever version is listed.
    if (flags.updateStatus || flags.version == currentGameVersion) {
        co_return;
    }
    engine::log::Warning("The game is out of date: {} installed, {} listed", currentGameVersion,
                         flags.version);
    ShowOutOfDate();
}

void UpdateScript::ShowOutOfDate() {
    if (updateButton) {
        updateButton->SetActive(true);
    }
    if (errorText) {
        errorText->text = kOutOfDateText;
    }
    // Stops scaled game time even if some of the panel's parts are not set in the scene.
    engine::Time::SetTimeScale(0.0f);
    if (updateHere) {
        updateHere->SetActive(true);
    }
}

void UpdateScript::updateHereClicked() {
    // The cast discards the result on purpose; a page that does not open is not reported.
    static_cast<void>(engine::OpenAddress::Open(gameUpdateSite));
}

engine::Routine UpdateScript::checkNet(std::function<void(bool)> callback) {
    const engine::HttpResponse response = co_await account::Backend::Current().Fetch(
        account::Backend::Current().settings().web_site_url, engine::HttpLimits::Probe());
    // Called without a test for emptiness, so the caller must pass a real function. It runs once,
    // after the probe has ended, with false for any kind of failure.
    callback(response.succeeded());
}

void UpdateScript::OpenInternetSettings() {
    // The bridge objects are released when they go out of scope, also when a call fails.
    const engine::AndroidObjectPtr activity = engine::AndroidBridge::CurrentActivity();
    const engine::AndroidObjectPtr intent = engine::AndroidBridge::NewObject(
        std::string(engine::kIntentClass), {std::string(engine::kWirelessSettingsAction)});
    activity->Call("startActivity", {intent});
}
