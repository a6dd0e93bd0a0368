#pragma once

#include <string>

// Who is logged in, as the home panel holds it.
struct PlayerIdentity {
    std::string current_Email;
    std::string current_UID;
    std::string current_ACCESS_CODE;
};

// What the cloud progress reads from and writes to the menu's home panel.
class ProgressHomePanel {
public:
    virtual ~ProgressHomePanel() = default;

    // The logged-in identity.
    [[nodiscard]] virtual PlayerIdentity Identity() const = 0;
    // Shows the loaded in-game points (its pointsUITxt and bramo_ingamePoints texts).
    virtual void ShowInGamePoints(const std::string& points) = 0;
    // Lets the player start a game (its playButton).
    virtual void EnablePlay() = 0;
};

// Answers the home panel of the current world, or null while no menu is loaded.
using ProgressHomePanelLookup = ProgressHomePanel* (*)();
