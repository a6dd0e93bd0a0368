/*
 * Starts the ad service with the manager's game identifier and logs how the initialization ended.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Ads.h"

void AdManager::InitializeAds() {
    _gameId = _androidGameId;
    engine::AdService& ads = engine::Ads::Service();
    // A service that is already running or not supported is left alone. Otherwise this manager is
    // the listener, so the result arrives in one of the two callbacks below.
    if (!ads.isInitialized() && ads.isSupported())
        ads.Initialize(_gameId, _testMode, this);
}

void AdManager::OnInitializationComplete() {
    engine::log::Info("Ad service initialization complete.");
}

void AdManager::OnInitializationFailed(engine::AdInitializationError error,
                                       const std::string& message) {
    engine::log::Warning("Ad service initialization failed: {} - {}", engine::NameOf(error),
                         message);
}
