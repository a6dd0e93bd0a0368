/*
 * Serialises progress uploads so that one request at most is under way. Submit sends at once or
 * parks the payload; Poll, once a frame, or Flush, in a blocking loop, notices the answer and
 * calls Finish, which reports a success and sends the parked payload.
 */
#include "game/online/ProgressUploads.h"

#include <string>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fields/JsonFields.h"
#include "game/account/Backend.h"

void ProgressUploads::Submit(account::RequestPayload payload) {
    ++submitted_;
    if (inFlight_) {
        // With A in flight, submitting B and then C leaves only C waiting: the backend gets A and
        // C, while submitted_ counts three.
        waiting_ = std::move(payload);
        return;
    }
    Send(std::move(payload));
}

void ProgressUploads::Send(account::RequestPayload payload) {
    // The text must be built before the payload is moved into inFlightPayload_, which keeps it for
    // the acknowledgement.
    std::string body = engine::ToJson(payload);
    inFlightPayload_ = std::move(payload);
    inFlight_.emplace(
        account::Backend::Current().PostJsonTo(url_, std::move(body), account::ApiKey::Platform));
}

void ProgressUploads::Poll(std::int64_t frame) {
    if (!inFlight_) {
        return;
    }
    engine::FrameClock clock;
    clock.frameCount = frame;
    if (inFlight_->ready(clock)) {
        Finish();
    }
}

void ProgressUploads::Finish() {
    const engine::HttpResponse response = inFlight_->result();
    inFlight_.reset();
    if (response.succeeded()) {
        engine::log::Info("Game data uploaded (level {})",
                          inFlightPayload_.game_data.bramo_current_level);
        if (onAcknowledged_) {
            // The callback gets a reference to inFlightPayload_, which the next Send overwrites,
            // so it has to copy whatever it keeps.
            onAcknowledged_(inFlightPayload_);
        }
    } else {
        // The next save uploads the then-current values; the save file keeps them meanwhile.
        engine::log::Error("Game data upload failed: {} {}", engine::OutcomeName(response.outcome),
                           response.error);
    }
    // Runs after a failure too: a failed payload is not sent again, but it does not hold up the
    // newer one.
    if (waiting_) {
        account::RequestPayload next = std::move(*waiting_);
        waiting_.reset();
        Send(std::move(next));
    }
}

bool ProgressUploads::Flush(std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (inFlight_) {
        if (inFlight_->PollNow()) {
            Finish();
            // Finish may have just sent the waiting upload, so the loop looks again; both uploads
            // share the one deadline.
            continue;
        }
        if (std::chrono::steady_clock::now() >= until) {
            engine::log::Warning(
                "Game data upload still unanswered on quit; the save file keeps it");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
