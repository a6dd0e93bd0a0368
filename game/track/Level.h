#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/GameConstanst.h"
#include "game/track/EnvironmentPart.h"
#include "game/track/EnvironmentTheme.h"
#include "game/track/LevelPart.h"

class Gameplay;

// A level: its parts laid end to end as descendants. Carries the chain's driver along the
// current part by the game speed, switches parts when one is used up, declares the win after
// the last, and shows the decorations near the chain in the level's theme.
class Level : public engine::Behaviour {
public:
    // Starting chain length, passed to the chain at the level start.
    int snakeLength = 0;
    // Kept with the level data; nothing reads it.
    float flySpeedMultiply = 2.0f;
    // The parts in travel order.
    std::vector<engine::Ref<LevelPart>> levelParts;
    // Theme shown by the level's decorations.
    EnvironmentTheme theme = EnvironmentTheme::PurpleCity;
    // Index of the current part.
    int iPath = 0;
    // Distance travelled on the current part.
    float travelDistance = GameConstanst::StartPosition;
    // Summed lengths of the parts already left.
    float totalPartTravelDistance = 0.0f;
    // All decorations of the level.
    std::vector<engine::Ref<EnvironmentPart>> environmentParts;

    // Starting chain length.
    [[nodiscard]] int SnakeLength() const noexcept { return snakeLength; }
    void SetSnakeLength(int value) noexcept { snakeLength = value; }
    // Half-width of the road.
    [[nodiscard]] static constexpr float Width() noexcept { return LevelPart::kWidth; }
    // The current part; after the last part, still the last; null for a level without parts.
    [[nodiscard]] LevelPart* CurrentPart() const;
    // Distance travelled on the current part.
    [[nodiscard]] float TravelDistance() const noexcept { return travelDistance; }
    // Fraction of the current part travelled.
    [[nodiscard]] float TravelTime() const;
    // Total length of the level for the progress display (finish lines not counted).
    [[nodiscard]] float Length() const noexcept { return length_; }
    // Distance travelled over the whole level.
    [[nodiscard]] float GlobalTravelDistance() const noexcept {
        return totalPartTravelDistance + travelDistance;
    }

    // Prepares a freshly created level: builds its parts and shows the first decorations.
    void Init();
    // One frame of travel by the game speed.
    void DoFrame();
    // Moves the chain back along the current part by `distance`, not past the part's start.
    void ThrowBack(float distance);
    // Shows the theme on every decoration.
    void RefreshEnvironment();
    // Links the parts and lays each at the end of the one before.
    void ValidateLevelPart();
    // Only links and lays out the parts.
    void ManualInit() { ValidateLevelPart(); }
    // Draws a theme other than Water.
    void RandomTheme();

    template <class V>
    void Fields(V& v) {
        v("snakeLength", snakeLength);
        v("flySpeedMultiply", flySpeedMultiply);
        v("levelParts", levelParts);
        v("theme", theme);
        v("iPath", iPath);
        v("travelDistance", travelDistance);
        v("totalPartTravelDistance", totalPartTravelDistance);
        v("environmentParts", environmentParts);
    }

private:
    // The current part is used up: moves onto the next one, or wins after the last.
    void SwitchToNextPart(Gameplay& gameplay);
    // The chain has reached the second-to-last part: pays for its babies and brings the fog in.
    void ApproachFinish(Gameplay& gameplay);
    // The object the level carries along the track: the chain's root.
    [[nodiscard]] static engine::Transform* DriverOf(const Gameplay& gameplay);

    float length_ = 0.0f;
};
