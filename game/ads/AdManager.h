#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/AdService.h"

// Starts the ad service once, when the game starts.
class AdManager : public engine::Behaviour, public engine::AdInitializationListener {
public:
    std::string _androidGameId;
    // Not read: the desktop plays the Android player's part.
    std::string _iOSGameId;
    bool _testMode = true;
    std::string _gameId;

    void InitializeAds();

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::AdInitializationError error,
                                const std::string& message) override;

    template <class V>
    void Fields(V& v) {
        v("_androidGameId", _androidGameId);
        v("_iOSGameId", _iOSGameId);
        v("_testMode", _testMode);
        v("_gameId", _gameId);
    }

protected:
    void Awake() override { InitializeAds(); }
};
