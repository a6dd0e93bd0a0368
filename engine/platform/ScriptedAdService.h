#pragma once

#include <string>
#include <vector>

#include "engine/platform/AdListenerRef.h"
#include "engine/platform/AdService.h"

namespace engine {

// Test double: remembers every request and answers only on cue, at once, to the listener of
// the oldest open request of that kind.
class ScriptedAdService final : public AdService {
public:
    struct Start {
        std::string gameId;
        bool testMode = false;
    };

    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    [[nodiscard]] bool isSupported() const override { return supported_; }
    void Initialize(const std::string& gameId, bool testMode,
                    AdInitializationListener* listener) override;
    void Load(const std::string& unit, AdLoadListener* listener) override;
    void Show(const std::string& unit, AdShowListener* listener) override;

    void SetSupported(bool supported) { supported_ = supported; }
    // Marks the service started, as another caller's start would have.
    void SetInitialized(bool initialized) { initialized_ = initialized; }

    // Cues. Each answers the oldest open request and returns false when there is none.
    bool CompleteInitialization();
    bool FailInitialization(AdInitializationError error, const std::string& message);
    bool CompleteLoad();
    bool FailLoad(AdLoadError error, const std::string& message);
    // Starts the oldest open show (show start) and ends it with `completion`.
    bool FinishShow(AdShowCompletion completion);
    bool FailShow(AdShowError error, const std::string& message);
    bool ClickShow();

    [[nodiscard]] const std::vector<Start>& starts() const noexcept { return starts_; }
    // Units asked for, in order, answered or not.
    [[nodiscard]] const std::vector<std::string>& loads() const noexcept { return loadUnits_; }
    [[nodiscard]] const std::vector<std::string>& shows() const noexcept { return showUnits_; }

private:
    template <class Listener>
    struct Open {
        std::string unit;
        AdListenerRef<Listener> listener;
    };
    bool supported_ = true;
    bool initialized_ = false;
    std::vector<Start> starts_;
    std::vector<std::string> loadUnits_;
    std::vector<std::string> showUnits_;
    std::vector<AdListenerRef<AdInitializationListener>> openStarts_;
    std::vector<Open<AdLoadListener>> openLoads_;
    std::vector<Open<AdShowListener>> openShows_;
};

}  // namespace engine
