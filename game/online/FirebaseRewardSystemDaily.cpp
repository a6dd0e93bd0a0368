// The daily reward of the home panel: its status, the claim and the countdown to the next
// 00:00 UTC.

#include "engine/core/Log.h"
#include "engine/fields/JsonFields.h"
#include "engine/routines/Routines.h"
#include "game/account/AnswerScan.h"
#include "game/account/Backend.h"
#include "game/account/HandLaidBody.h"
#include "game/core/LiveRefs.h"
#include "game/online/FirebaseRewardSystem.h"
#include "game/online/PanelState.h"
#include "game/online/premiumScript.h"

namespace {

// A reference with no button behind it is skipped, so callers need no check of their own.
void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (button) {
        button->SetInteractable(on);
    }
}

// Drops the fraction of a second: a stamp of 1000 seconds and 900,000,000 nanoseconds becomes
// second 1000, not 1001.
UtcClock::TimePoint ToTimePoint(const account::TimeStamp& stamp) {
    return std::chrono::floor<std::chrono::seconds>(account::ToDate(stamp));
}

}  // namespace

// Starts the daily cycle: the button is closed first, then LastLoginReward asks the backend, and
// OnLastClaim either opens the claim or starts the countdown.
void FirebaseRewardSystem::LoginReward() {
    SetText(timerText, "Loading");
    SetInteractable(claimedButton, false);
    engine::StartRoutine(
        *this, LastLoginReward([this](UtcClock::TimePoint claimed) { OnLastClaim(claimed); }));
}

// Reports the day of the last claim through the callback. A failed request or an answer without
// success passes the minimum date, which OnLastClaim takes as not claimed today. An unreadable
// answer ends without calling back, so the button stays disabled and the label stays at "Loading".
engine::Routine FirebaseRewardSystem::LastLoginReward(
    std::function<void(UtcClock::TimePoint)> onLastLoginDateRetrieved) {
    SetText(timerText, "Loading");
    SetInteractable(claimedButton, false);
    const engine::QueryPairs query = {{"uid", current_UID}, {"game_name", game_name}};
    const engine::HttpResponse response = co_await account::Backend::Current().Get(
        "/getGameDataForUser", query, account::ApiKey::Platform);
    if (!response.succeeded()) {
        // No record for this game yet, or no answer: the backend decides on the claim.
        engine::log::Info("home: daily-reward status failed ({})",
                          engine::OutcomeName(response.outcome));
        onLastLoginDateRetrieved(UtcClock::MinimumDate());
        co_return;
    }
    account::ApiResponse answer;
    if (const engine::Status read = engine::FromJson(response.body, answer); !read.ok()) {
        engine::log::Warning("home: daily-reward status unreadable: {}", read.message());
        co_return;
    }
    if (!answer.success) {
        onLastLoginDateRetrieved(UtcClock::MinimumDate());
        co_return;
    }
    // Kept in the member as well as passed on; the two minimum-date paths above leave the member
    // as it was.
    lastLoginRewardDateTime = ToTimePoint(answer.data.last_login_reward);
    onLastLoginDateRetrieved(lastLoginRewardDateTime);
}

// Compares UTC calendar days, not elapsed hours. A claim at 23:50 opens again at 00:10, twenty
// minutes later, while a claim at 00:10 stays closed until the next midnight.
void FirebaseRewardSystem::OnLastClaim(UtcClock::TimePoint claimed) {
    const UtcClock::TimePoint now = UtcClock::Now();
    if (UtcClock::StartOfDay(claimed) != UtcClock::StartOfDay(now)) {
        TriggerReset();
        return;
    }
    // Claimed today: the next claim opens at the coming 00:00 UTC.
    const UtcClock::TimePoint reset = UtcClock::StartOfDay(now) + std::chrono::days(1);
    // Since now lies before the coming midnight, the span is at least one second and the
    // countdown's loop is entered. At 21:30:00 it is 2 h 30 min, or 9000 seconds.
    engine::StartRoutine(*this, CountdownCoroutine(reset - now));
}

// The end time is fixed once and the span is measured against the clock after every wait, so late
// wake-ups do not add up. If a one-second wait takes three seconds, a span of 9000 becomes 8997
// and not 8999. A span of zero or less skips the loop, and with it TriggerReset.
engine::Routine FirebaseRewardSystem::CountdownCoroutine(std::chrono::seconds initialTime) {
    const UtcClock::TimePoint reset = UtcClock::Now() + initialTime;
    std::chrono::seconds span = initialTime;
    while (span > std::chrono::seconds(0)) {
        // Repeated on every pass, so a button enabled elsewhere during the countdown is closed
        // again at the next tick.
        SetInteractable(claimedButton, false);
        co_await engine::WaitForSeconds(1.0f);
        span = reset - UtcClock::Now();
        if (span <= std::chrono::seconds(0)) {
            // The new day has begun: the claim is open again, with no request.
            TriggerReset();
        } else {
            UpdateTimerUI(span);
        }
    }
}

void FirebaseRewardSystem::UpdateTimerUI(std::chrono::seconds remainingTime) {
    SetText(timerText, UtcClock::SpanText(remainingTime));
}

// Reached from OnLastClaim when the last claim was on another day, and from the countdown when
// midnight passes.
void FirebaseRewardSystem::TriggerReset() {
    SetInteractable(claimedButton, true);
    SetText(timerText, "Claim Now");
}

// The amount has to be set before the routine starts, because SendDailyReward reads the member
// when it builds its body. It is 2 with isAdDisable set, and 1 otherwise or when there is no
// premiumScript.
void FirebaseRewardSystem::DailyClaimRewards() {
    const premiumScript* premium = premiumScript::instance();
    qor_gold_claimed = premium != nullptr && premium->isAdDisable ? 2 : 1;
    engine::StartRoutine(*this, SendDailyReward());
    SetText(timerText, "Claiming");
}

engine::Routine FirebaseRewardSystem::SendDailyReward() {
    const account::RewardBody body{currentUID,  qor_gold_claimed, current_IP,  sub_event,
                                   reward_type, game_name,        game_comment};
    const engine::HttpResponse response = co_await account::Backend::Current().PostJson(
        "/addDailyReward", account::LayOut(body), account::ApiKey::Platform);
    engine::log::Info("home: daily claim answered ({}): {}", engine::OutcomeName(response.outcome),
                      account::ExtractMessage(response.body, "msg"));
    // Either way LoginReward asks the backend again, so the button and countdown follow the stored
    // claim and not a local guess. A success also runs LoadUser, which brings in the new points.
    // The scanned "msg" goes to the log and does not affect the choice.
    if (response.succeeded()) {
        SetInteractable(claimedButton, false);
        panel::Show(claimPanel, true);
        panel::Show(loadingPanel, false);
        engine::StartRoutine(*this, LoadUser());
        LoginReward();
        SetText(timerText, "Loading");
    } else {
        panel::Show(claimedPanel, true);
        panel::Show(loadingPanel, false);
        LoginReward();
    }
    // Back to the plain amount, so a doubled claim does not carry over into later use of the
    // member.
    qor_gold_claimed = 1;
}
