#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"

// Checks once per run whether the installed version is the one the backend lists for this
// game, and stops the game with the out-of-date panel when it is not. Also finds the
// device's IPv4 address (no check without one) and offers a connectivity probe and the
// device's wireless settings. One live instance, kept across scene loads.
class UpdateScript : public engine::Behaviour {
public:
    // The application identifier the store page ends in.
    static constexpr const char* kApplicationId = "com.Kelvastor.Bramo";
    static constexpr const char* kOutOfDateText =
        "The game is out of date. \r\nPlease update it to the new version.";

    // The live instance (null when there is none).
    [[nodiscard]] static UpdateScript* instance();

    // The out-of-date panel and its parts.
    engine::Ref<engine::GameObject> updateHere;
    engine::Ref<engine::GameObject> updateButton;
    engine::Ref<engine::Text> errorText;
    std::string ipAddress;
    std::string currentGameVersion;
    std::string gameUpdateSite;
    std::string gamename = "game_bramo";
    std::string mainUrlAPI;

    // The update button: opens the game's page in the store.
    void updateHereClicked();
    void loadIP();
    // The device's first IPv4 address as dotted text, or nothing.
    [[nodiscard]] std::optional<std::string> GetLocalIPAddress() const;
    // Probes the platform's web site for at most 5 seconds and tells `callback` whether it
    // answered.
    engine::Routine checkNet(std::function<void(bool)> callback);
    // Opens the device's wireless settings.
    void OpenInternetSettings();

    static void RegisterActions();

    template <class V>
    void Fields(V& v) {
        v("updateHere", updateHere);
        v("updateButton", updateButton);
        v("errorText", errorText);
        v("ipAddress", ipAddress);
        v("currentGameVersion", currentGameVersion);
        v("gameUpdateSite", gameUpdateSite);
        v("gamename", gamename);
        v("mainUrlAPI", mainUrlAPI);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine checkVersion();
    void ShowOutOfDate();

    bool registered_ = false;
};
