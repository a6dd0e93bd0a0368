/*
 * Requests are only recorded: each goes into a lasting history and into a queue of open requests
 * of its kind, and no listener is called until a test gives a cue. Cues that answer a request take
 * it off its queue before calling the listener, so a listener that asks again from inside its
 * callback joins the back and leaves the current answer intact. The three queues are independent:
 * a load can be answered while an earlier show stays open.
 */
#include "engine/platform/ScriptedAdService.h"

#include <utility>

namespace engine {
namespace {

// The oldest entry of `open`, removed from it; false when there is none.
template <class T>
bool TakeOldest(std::vector<T>& open, T& taken) {
    if (open.empty())
        return false;
    taken = std::move(open.front());
    open.erase(open.begin());
    return true;
}

}  // namespace

void ScriptedAdService::Initialize(const std::string& gameId, bool testMode,
                                   AdInitializationListener* listener) {
    starts_.push_back({gameId, testMode});
    openStarts_.emplace_back(listener);
}

void ScriptedAdService::Load(const std::string& unit, AdLoadListener* listener) {
    loadUnits_.push_back(unit);
    openLoads_.push_back({unit, AdListenerRef<AdLoadListener>(listener)});
}

void ScriptedAdService::Show(const std::string& unit, AdShowListener* listener) {
    showUnits_.push_back(unit);
    openShows_.push_back({unit, AdListenerRef<AdShowListener>(listener)});
}

bool ScriptedAdService::CompleteInitialization() {
    AdListenerRef<AdInitializationListener> to;
    if (!TakeOldest(openStarts_, to))
        return false;
    // Set before the callback, so a listener that checks isInitialized() inside it already sees
    // true.
    initialized_ = true;
    if (auto* l = to.get())
        l->OnInitializationComplete();
    return true;
}

bool ScriptedAdService::FailInitialization(AdInitializationError error,
                                           const std::string& message) {
    AdListenerRef<AdInitializationListener> to;
    if (!TakeOldest(openStarts_, to))
        return false;
    // initialized_ keeps its value: after SetInitialized(true), a failed start still leaves the
    // service initialized.
    if (auto* l = to.get())
        l->OnInitializationFailed(error, message);
    return true;
}

bool ScriptedAdService::CompleteLoad() {
    Open<AdLoadListener> load;
    if (!TakeOldest(openLoads_, load))
        return false;
    // With no listener to call, the request is still used up and the cue returns true.
    if (auto* l = load.listener.get())
        l->OnAdLoaded(load.unit);
    return true;
}

bool ScriptedAdService::FailLoad(AdLoadError error, const std::string& message) {
    Open<AdLoadListener> load;
    if (!TakeOldest(openLoads_, load))
        return false;
    if (auto* l = load.listener.get())
        l->OnAdFailedToLoad(load.unit, error, message);
    return true;
}

bool ScriptedAdService::FinishShow(AdShowCompletion completion) {
    Open<AdShowListener> show;
    if (!TakeOldest(openShows_, show))
        return false;
    if (auto* l = show.listener.get())
        l->OnShowStart(show.unit);
    // Fetched again because OnShowStart may have run code that changes what get() yields.
    if (auto* l = show.listener.get())
        l->OnShowComplete(show.unit, completion);
    return true;
}

bool ScriptedAdService::FailShow(AdShowError error, const std::string& message) {
    Open<AdShowListener> show;
    if (!TakeOldest(openShows_, show))
        return false;
    if (auto* l = show.listener.get())
        l->OnShowFailure(show.unit, error, message);
    return true;
}

// The show stays open, so several clicks can come before FinishShow or FailShow ends it.
bool ScriptedAdService::ClickShow() {
    if (openShows_.empty())
        return false;
    const Open<AdShowListener>& show = openShows_.front();
    if (auto* l = show.listener.get())
        l->OnShowClick(show.unit);
    return true;
}

}  // namespace engine
