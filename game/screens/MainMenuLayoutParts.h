#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class FirebaseRewardSystem;
class premiumScript;
class ShapeLayout;

// The panels of the main menu scene, each built under the canvas and wired into the home
// panel's controller (and the premium pass's displays) as the scene is laid out. Each lists
// in `shape` where its parts go in a landscape window, where a panel laid out for the upright
// screen would not fit the height.
namespace main_menu {

void BuildHomePanel(ShapeLayout& shape, FirebaseRewardSystem& home, premiumScript& premium);
void BuildLeaderboardsPanel(ShapeLayout& shape, FirebaseRewardSystem& home);
void BuildProfilePanel(ShapeLayout& shape, FirebaseRewardSystem& home, premiumScript& premium);
void BuildWelcomePanel(ShapeLayout& shape, FirebaseRewardSystem& home);
// The claim answers and the loading overlay, over every panel.
void BuildOverlays(engine::Transform& canvas, FirebaseRewardSystem& home);

// A full-screen panel, hidden until the controller shows it.
engine::Transform& AddScreenPanel(engine::Transform& canvas, const std::string& name);
// A caption on the left and a value (at first `value`) on the right of one line at `y` of a
// card `width` wide; returns the value.
engine::Text* AddField(engine::Transform& card, const std::string& name, float y, float width,
                       const std::string& caption, const std::string& value = {});

}  // namespace main_menu
