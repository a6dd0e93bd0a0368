#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fields/Status.h"
#include "game/elements/Element.h"
#include "game/elements/GroupElement.h"
#include "game/elements/Kicker.h"
#include "game/track/GroupPath.h"
#include "game/track/Level.h"

// The level generator: copies a level template and a road template, fills the road with
// copies of element patterns one after another (colour gates with babies enough to pass them,
// then obstacles and singles drawn by difficulty), ends it with a large kicker, and lays the
// level out. Patterns are judged only by their length, their gates' minimum and their babies.
class ElementAnalysis : public engine::Behaviour {
public:
    // Template of the generated level; its own parts follow the generated road.
    engine::Ref<Level> levelPrefab;
    // Road templates.
    std::vector<engine::Ref<RoadCreator::GroupPath>> groupPaths;
    // Pattern lists, each ordered from easy to hard.
    std::vector<engine::Ref<GroupElement>> babyPatterns;
    std::vector<engine::Ref<GroupElement>> colorPatterns;
    std::vector<engine::Ref<GroupElement>> blockPatterns;
    std::vector<engine::Ref<GroupElement>> obstaclePatterns;
    std::vector<engine::Ref<Element>> singlePatterns;
    // The kicker that ends every generated road.
    engine::Ref<Kicker> megaKicker;
    // Gap left between consecutive patterns.
    float ELEMENT_DISTANCE = 5.0f;

    // Length of a pattern that is not a group.
    static constexpr float kSingleLength = 8.0f;
    // Where the first pattern starts along the road.
    static constexpr float kFirstPatternDistance = 20.0f;
    // Road left unfilled before its end.
    static constexpr float kEndMargin = 40.0f;
    // How far before the road's end the end kicker stands.
    static constexpr float kKickerMargin = 0.1f;

    // A new level, a fresh copy in the active scene that is laid out but not initialised.
    // The data must have passed ValidateData.
    [[nodiscard]] Level* GenerateLevel(float difficulty) const;
    // A template of list `id` (0 babies, 1 colour gates, 2 blocks, 3 obstacles, 4 singles)
    // drawn by difficulty; null for any other id.
    [[nodiscard]] Element* GetElement(int id, float difficulty) const;

    // Measures of a pattern, over its active descendants: the farthest child's own distance
    // for a group (8 for anything else), the sum of its gates' smallest values, its babies.
    [[nodiscard]] static float GetElementLength(const Element& e);
    [[nodiscard]] static int GetTotalMinColor(const Element& e);
    [[nodiscard]] static int GetRescueCount(const Element& e);

    // Refuses data the generator cannot work with, naming the first faulty entry: a missing
    // template, an empty list, a baby pattern without babies (its gate would wait forever)
    // or a gate row without values.
    [[nodiscard]] engine::Status ValidateData() const;
    // Loads the game's generator data when none is assigned, then validates it.
    [[nodiscard]] engine::Status Prepare();

    template <class V>
    void Fields(V& v) {
        v("levelPrefab", levelPrefab);
        v("groupPaths", groupPaths);
        v("babyPatterns", babyPatterns);
        v("colorPatterns", colorPatterns);
        v("blockPatterns", blockPatterns);
        v("obstaclePatterns", obstaclePatterns);
        v("singlePatterns", singlePatterns);
        v("megaKicker", megaKicker);
        v("ELEMENT_DISTANCE", ELEMENT_DISTANCE);
    }
};
