#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AdListenerRef.h"
#include "engine/platform/AdService.h"

namespace engine {

// How the local ad service behaves; real seconds throughout.
struct LocalAdSettings {
    // From the start request to its answer.
    float initializeSeconds = 0.2f;
    // From a load request to its answer.
    float loadSeconds = 0.8f;
    // Every load fails with no ad to fill it (to try the game without ads).
    bool failLoads = false;
    // How long a test ad plays before it can be closed with its reward.
    float adSeconds = 5.0f;
    // When the viewer may skip it, forgoing the reward.
    float skipAfterSeconds = 2.0f;
};

// The ad on screen: what the card that covers the game shows and lets the player do.
struct AdViewing {
    std::string unit;
    float shownSeconds = 0.0f;
    float lengthSeconds = 0.0f;
    float skipAfterSeconds = 0.0f;

    // Whole seconds left before the reward, rounded up.
    [[nodiscard]] int secondsLeft() const;
    [[nodiscard]] bool canClose() const { return shownSeconds >= lengthSeconds; }
    [[nodiscard]] bool canSkip() const { return !canClose() && shownSeconds >= skipAfterSeconds; }
};

// Ads of our own, without a network: answers come after the set latency, and an ad is a
// viewing of fixed length that the game presents (`viewing()`) and ends through Close or
// Skip. Made for playing and testing the rewarded flows on the desktop.
class LocalAdService final : public AdService {
public:
    explicit LocalAdService(LocalAdSettings settings = {}) : settings_(settings) {}

    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    [[nodiscard]] bool isSupported() const override { return true; }
    void Initialize(const std::string& gameId, bool testMode,
                    AdInitializationListener* listener) override;
    void Load(const std::string& unit, AdLoadListener* listener) override;
    void Show(const std::string& unit, AdShowListener* listener) override;
    void Advance(float realSeconds) override;

    // The ad on screen, or null.
    [[nodiscard]] const AdViewing* viewing() const { return viewing_ ? &*viewing_ : nullptr; }
    // The viewer tapped the ad.
    void Click();
    // The viewer closed the ad after it played through: the viewing is complete. False (and
    // nothing happens) before then.
    bool Close();
    // The viewer skipped the ad: the viewing ends without its reward. False before the skip
    // is offered or once the ad has played through.
    bool Skip();

    [[nodiscard]] const LocalAdSettings& settings() const { return settings_; }
    [[nodiscard]] bool testMode() const { return testMode_; }

private:
    struct PendingAnswer {
        float dueSeconds;
        std::function<void()> deliver;
    };
    // Delivers `deliver` once `afterSeconds` have passed, after the answers due before it.
    void Post(float afterSeconds, std::function<void()> deliver);
    void EndViewing(AdShowCompletion completion);

    LocalAdSettings settings_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool testMode_ = false;
    float now_ = 0.0f;
    float startDue_ = 0.0f;
    std::vector<PendingAnswer> answers_;
    std::set<std::string> ready_;
    std::optional<AdViewing> viewing_;
    AdListenerRef<AdShowListener> viewer_;
};

}  // namespace engine
