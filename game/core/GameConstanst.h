#pragma once

#include <string_view>

// Numbers that gameplay code shares.
struct GameConstanst {
    // Layers.
    static constexpr int Gameplay = 8;
    static constexpr int Player = 9;
    static constexpr int Element = 10;
    static constexpr int Obstacle = 11;
    static constexpr int UILayer = 5;

    static constexpr std::string_view ObstacleTag = "Obstacle";

    // The game's name on the makers' platform, as its requests to the backend name it.
    static constexpr std::string_view GameName = "bramo";

    // Fog distances: near while the finish approaches, far during the run.
    static constexpr float FogStartDistanceNear = 80.0f;
    static constexpr float FogEndDistanceNear = 150.0f;
    static constexpr float FogStartDistanceFar = 80.0f;
    static constexpr float FogEndDistanceFar = 150.0f;

    // Height of the chain's head above the road on an air line.
    static constexpr float FlyHeight = 5.0f;
    // Distance along the first level part at which the chain starts.
    static constexpr float StartPosition = 6.0f;
    // Gems per baby in the chain when the finish approach begins.
    static constexpr int BABY_VALUE = 1;
};
