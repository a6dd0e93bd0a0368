/*
 * Simulates an ad service on a clock of its own. Requests queue their answers through Post, and
 * Advance moves the clock and delivers those that are due, so a listener is not called from inside
 * its own request. The usual order is Initialize, Load, Show, then Close or Skip, with Advance
 * called in between to let time pass. Listener references are looked up at delivery, and one that
 * gives null is passed over.
 */
#include "engine/platform/LocalAdService.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine {

int AdViewing::secondsLeft() const {
    // Rounds up, so 0.8 s left of a 5 s ad counts as 1; time past the end gives 0, not a negative
    // number.
    return std::max(0, static_cast<int>(std::ceil(lengthSeconds - shownSeconds)));
}

void LocalAdService::Post(float afterSeconds, std::function<void()> deliver) {
    answers_.push_back({now_ + std::max(0.0f, afterSeconds), std::move(deliver)});
}

void LocalAdService::Initialize(const std::string& gameId, bool testMode,
                                AdInitializationListener* listener) {
    AdListenerRef<AdInitializationListener> to(listener);
    if (gameId.empty()) {
        Post(settings_.initializeSeconds, [to] {
            if (auto* l = to.get()) {
                l->OnInitializationFailed(AdInitializationError::InvalidArgument,
                                          "The game identifier is empty");
            }
        });
        return;
    }
    if (initialized_ || initializing_) {
        // One start serves every caller; a later one hears at once when it is done.
        Post(initialized_ ? 0.0f : settings_.initializeSeconds, [to] {
            if (auto* l = to.get())
                l->OnInitializationComplete();
        });
        return;
    }
    initializing_ = true;
    testMode_ = testMode;
    startDue_ = now_ + settings_.initializeSeconds;
    Post(settings_.initializeSeconds, [this, to] {
        // Set before the listener is told, so it can call Load or Show from the callback and find
        // the service started.
        initialized_ = true;
        initializing_ = false;
        if (auto* l = to.get())
            l->OnInitializationComplete();
    });
}

void LocalAdService::Load(const std::string& unit, AdLoadListener* listener) {
    AdListenerRef<AdLoadListener> to(listener);
    auto fail = [to, unit](AdLoadError error, std::string message) {
        return [to, unit, error, message = std::move(message)] {
            if (auto* l = to.get())
                l->OnAdFailedToLoad(unit, error, message);
        };
    };
    if (!initialized_ && !initializing_) {
        Post(0.0f, fail(AdLoadError::NotInitialized, "The ad service has not been started"));
    } else if (unit.empty()) {
        Post(0.0f, fail(AdLoadError::InvalidArgument, "No ad unit named"));
    } else if (settings_.failLoads) {
        Post(settings_.loadSeconds, fail(AdLoadError::NoFill, "No test ad to fill " + unit));
    } else {
        // A load asked for while the service starts waits for the start.
        const float waitForStart = initializing_ ? startDue_ - now_ : 0.0f;
        // With a 0.5 s start begun at 0, a load asked for at 0.2 that takes 0.3 s waits 0.3 + 0.3
        // and answers at 0.8.
        Post(waitForStart + settings_.loadSeconds, [this, to, unit] {
            ready_.insert(unit);
            if (auto* l = to.get())
                l->OnAdLoaded(unit);
        });
    }
}

void LocalAdService::Show(const std::string& unit, AdShowListener* listener) {
    AdListenerRef<AdShowListener> to(listener);
    auto fail = [to, unit](AdShowError error, std::string message) {
        return [to, unit, error, message = std::move(message)] {
            if (auto* l = to.get())
                l->OnShowFailure(unit, error, message);
        };
    };
    // The erase below uses up the loaded ad, so it is tested last: a Show refused for an earlier
    // reason leaves the ad ready.
    if (!initialized_) {
        Post(0.0f, fail(AdShowError::NotInitialized, "The ad service has not been started"));
    } else if (viewing_) {
        Post(0.0f, fail(AdShowError::AlreadyShowing, "Another ad is on screen"));
    } else if (ready_.erase(unit) == 0) {
        Post(0.0f, fail(AdShowError::NotReady, "No ad of " + unit + " has been loaded"));
    } else {
        // The viewing begins at once although OnShowStart waits for Advance, so a second Show in
        // the same frame is refused.
        viewing_ = AdViewing{unit, 0.0f, settings_.adSeconds, settings_.skipAfterSeconds};
        viewer_ = to;
        Post(0.0f, [to, unit] {
            if (auto* l = to.get())
                l->OnShowStart(unit);
        });
    }
}

void LocalAdService::Advance(float realSeconds) {
    now_ += std::max(0.0f, realSeconds);
    if (viewing_)
        viewing_->shownSeconds += std::max(0.0f, realSeconds);
    // Answers posted while these run (a listener asking again) wait for a later frame.
    std::vector<PendingAnswer> due;
    auto notDue =
        std::stable_partition(answers_.begin(), answers_.end(),
                              [this](const PendingAnswer& a) { return a.dueSeconds <= now_; });
    // Moved out first because a callback that posts would grow answers_ under the loop.
    std::move(answers_.begin(), notDue, std::back_inserter(due));
    answers_.erase(answers_.begin(), notDue);
    // Orders by due time, not by posting. Ties keep their posting order, so a show start posted
    // before a completion at the same moment is delivered first.
    std::stable_sort(due.begin(), due.end(), [](const PendingAnswer& a, const PendingAnswer& b) {
        return a.dueSeconds < b.dueSeconds;
    });
    for (PendingAnswer& answer : due)
        answer.deliver();
}

void LocalAdService::Click() {
    if (!viewing_)
        return;
    Post(0.0f, [to = viewer_, unit = viewing_->unit] {
        if (auto* l = to.get())
            l->OnShowClick(unit);
    });
}

bool LocalAdService::Close() {
    if (!viewing_ || !viewing_->canClose())
        return false;
    EndViewing(AdShowCompletion::Completed);
    return true;
}

bool LocalAdService::Skip() {
    if (!viewing_ || !viewing_->canSkip())
        return false;
    EndViewing(AdShowCompletion::Skipped);
    return true;
}

void LocalAdService::EndViewing(AdShowCompletion completion) {
    // The answer carries its own copies of viewer and unit, because both are cleared right after.
    // That lets a new Show begin before this answer arrives.
    Post(0.0f, [to = viewer_, unit = viewing_->unit, completion] {
        if (auto* l = to.get())
            l->OnShowComplete(unit, completion);
    });
    viewing_.reset();
    viewer_ = {};
}

}  // namespace engine
