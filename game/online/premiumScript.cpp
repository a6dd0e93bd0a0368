/*
 * Fetches the account's pass once after start and turns the answer into flags and widget states.
 * Awake claims the world's single instance slot, Start launches the request as a routine, and
 * getPremium resumes when the response arrives. Readers reach the result through instance(), which
 * is null while no object holds the slot.
 */
#include "game/online/premiumScript.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fields/JsonFields.h"
#include "engine/platform/Preferences.h"
#include "engine/routines/Routines.h"
#include "game/account/Answers.h"
#include "game/account/Backend.h"
#include "game/core/LiveRefs.h"
#include "game/online/PanelState.h"
#include "game/online/UtcClock.h"

namespace {

// Held by the world instead of a C++ global, so the slot belongs to the world that is current.
struct PremiumStatics {
    engine::Ref<premiumScript> instance;
};

}  // namespace

premiumScript* premiumScript::instance() {
    return engine::World::Require().Statics<PremiumStatics>().instance.get();
}

void premiumScript::Awake() {
    auto& statics = engine::World::Require().Statics<PremiumStatics>();
    // A second instance leaves the slot alone and destroys itself before it is made to outlive
    // scene loads.
    if (statics.instance && statics.instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    statics.instance = this;
    engine::DontDestroyOnLoad(gameObject());
    const account::Backend& backend = account::Backend::Current();
    getPremiumAPI = backend.Url("/getUserPremium");
    apiKey = backend.settings().premium_api_key;
}

void premiumScript::OnDestroy() {
    auto& statics = engine::World::Require().Statics<PremiumStatics>();
    // A duplicate destroyed by Awake also gets here; without this test it would clear the slot of
    // the surviving instance.
    if (statics.instance.get() == this) {
        statics.instance = nullptr;
    }
}

void premiumScript::Start() {
    engine::StartRoutine(*this, getPremium());
}

engine::Routine premiumScript::getPremium() {
    premiumLoaded = false;
    const engine::QueryPairs query = {{"uid", engine::Preferences::GetString("Global_UID")}};
    const engine::HttpResponse response = co_await account::Backend::Current().Get(
        "/getUserPremium", query, account::ApiKey::Premium);
    if (!response.succeeded()) {
        // The error text may be empty, in which case the outcome's name is logged in its place.
        engine::log::Info("Error fetching Premium: {}", response.error.empty()
                                                            ? engine::OutcomeName(response.outcome)
                                                            : response.error);
        isAdDisable = false;
        premiumLoaded = true;
        co_return;
    }
    account::premium::RootObject answer;
    if (const engine::Status read = engine::FromJson(response.body, answer); !read.ok()) {
        // Not a pass record at all: no pass.
        engine::log::Warning("premium: unreadable answer: {}", read.message());
        isAdDisable = false;
        premiumLoaded = true;
        co_return;
    }
    const account::premium::PremiumData& pass = answer.data;
    // Stored ahead of the expiry and active checks, so the count is kept for an inactive pass too.
    premCount = pass.qor_pass_count;
    // The field counts seconds from 1970-01-01 UTC: 86400 is 1970-01-02 00:00:00 UTC.
    const UtcClock::TimePoint expiry{std::chrono::seconds(pass.qor_pass_expiry._seconds)};
    if (UtcClock::Now() >= expiry) {
        co_return;
    }
    if (!pass.qor_pass_active) {
        isAdDisable = false;
        premiumLoaded = true;
        co_return;
    }
    isAdDisable = true;
    panel::Show(premExpiryObj, true);
    panel::Show(premExpiryObj1, true);
    const std::string expires = UtcClock::LocalDateTimeText(expiry);
    SetText(premExpiryText, expires);
    SetText(premExpiryText1, expires);
    SetText(rewardPremiumText, "2 QORGOLDS");
    panel::Show(premIcon, true);
    panel::Show(premIcon1, true);
    premiumLoaded = true;
}
