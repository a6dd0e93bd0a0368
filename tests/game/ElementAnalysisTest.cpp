// The level generator on small fixture patterns built in code: its weighted draw, the pick of
// a pattern by difficulty, the measures of a pattern, the layout of a generated road, and the
// data it refuses.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeadlessAttempt.h"
#include "VectorExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/render/MeshFilter.h"
#include "game/elements/BabyElement.h"
#include "game/elements/ColorObstacle.h"
#include "game/elements/ElementAnalysis.h"
#include "game/elements/GroupElement.h"
#include "game/elements/Kicker.h"
#include "game/elements/RandomPercent.h"
#include "game/loop/GameContent.h"
#include "game/track/EnvironmentTheme.h"
#include "game/track/GroupPath.h"
#include "game/track/Level.h"

namespace element_analysis_test {

using engine::GameObject;
using RoadCreator::GroupPath;
using ::testing::HasSubstr;

// --- The weighted draw ---

TEST(RandomPercentTest, WeightsThirtyThirtyFortyComeAsThirtyThirtyThirtyNine) {
    engine::World world;
    engine::Random::Seed(11);
    // Each index is a value and its number is how many copies of it go into data: 30 + 30 + 40
    // makes 100 entries. The draw leaves out the last entry, a 4, so 4 comes 39 times in 99.
    const RandomPercent draw({0, 0, 30, 30, 40});
    ASSERT_EQ(draw.data.size(), 100u);
    // A multiple of 99 gives whole expected counts: 30000 for 2 and for 3, and 39000 for 4.
    constexpr int kDraws = 99000;
    std::map<int, int> seen;
    for (int n = 0; n < kDraws; ++n) {
        ++seen[draw.RandomValue()];
    }
    // Values of weight zero must never come up. Using count() here asks without adding entries to
    // the map, as operator[] would.
    EXPECT_EQ(seen.count(0) + seen.count(1), 0u);
    for (const auto& [kind, expected] : std::map<int, double>{{2, 30}, {3, 30}, {4, 39}}) {
        SCOPED_TRACE(kind);
        EXPECT_NEAR(seen[kind] / double{kDraws}, expected / 99.0, 0.01);
    }
}

TEST(RandomPercentTest, ASingleEntryIsDrawnAndAnEmptyDrawIsAFault) {
    engine::World world;
    // A list of one entry is the exception to leaving out the last: its only value, 1, is still
    // drawn. With all weights zero there is nothing to draw and the call throws.
    EXPECT_EQ(RandomPercent({0, 1}).RandomValue(), 1);
    EXPECT_THROW((void)RandomPercent({0, 0}).RandomValue(), std::logic_error);
}

// --- Fixture patterns ---

// Templates detached from every scene, as loaded data is, and a generator over them.
class GeneratorFixture : public ::testing::Test {
public:
    // The fixed seed makes each test draw the same sequence on every run.
    GeneratorFixture() {
        RegisterGameContent();
        engine::Random::Seed(5);
    }

    // A holder that owns the templates of a test.
    GameObject& Holder() {
        // Made on first use and then shared by all templates of the test, which hang under it and
        // go when it goes.
        if (!holder_) {
            holder_ = GameObject::CreateDetached("Templates");
        }
        return *holder_;
    }

    // A group template whose children are elements of kind T at the given local distances.
    template <class T = BabyElement>
    GroupElement* Group(const std::string& name, const std::vector<float>& distances) {
        // Children are added in the order of the distances, so a test can reach the part for
        // distances[i] with GetChild(i).
        GameObject* root = GameObject::Create(name, Holder().transform());
        auto* group = root->AddComponent<GroupElement>();
        for (const float d : distances) {
            GameObject* child = GameObject::Create(name + " part", root->transform());
            child->AddComponent<T>()->position = d;
        }
        return group;
    }

    // A gate pattern of rows with the given values, 10 apart.
    GroupElement* Gates(const std::string& name, const std::vector<std::vector<int>>& rows) {
        // Group is called with no distances, so its element kind plays no part; the rows are added
        // below. For example, {{2, 4}, {5, 3}} gives rows at 0 and 10 whose smallest values sum to
        // 2 + 3 = 5.
        GroupElement* group = Group<GroupElement>(name, {});
        float d = 0.0f;
        for (const std::vector<int>& values : rows) {
            GameObject* row = GameObject::Create("Row", group->transform());
            auto* gate = row->AddComponent<ColorObstacle>();
            gate->values = values;
            gate->position = d;
            d += 10.0f;
        }
        return group;
    }

    // The component sits on the named object itself with no group above it, which is the case the
    // measures treat apart from groups.
    template <class T>
    T* Single(const std::string& name) {
        return GameObject::Create(name, Holder().transform())->AddComponent<T>();
    }

    // Two points make one straight along z that starts at the origin, so a distance along the road
    // equals z.
    GroupPath* Road(float length) {
        GameObject* object = GameObject::Create("Road", Holder().transform());
        object->AddComponent<engine::MeshFilter>();
        auto* road = object->AddComponent<GroupPath>();
        road->points = {{0, 0, 0}, {0, 0, length}};
        return road;
    }

    // Data the generator accepts: one road, babies in twos, gates needing 5, fillers.
    void FillValidData(float roadLength) {
        // The lists are assigned, not added to, so a second call also undoes whatever a test did
        // to them. With one entry in each list, the pattern picked from a list is known whatever
        // the difficulty or the draw.
        analysis.levelPrefab =
            GameObject::Create("Level", Holder().transform())->AddComponent<Level>();
        analysis.groupPaths = {Road(roadLength)};
        // Two babies against gates that need five means that three of these patterns, six babies,
        // must come before the first gates.
        analysis.babyPatterns = {Group("Babies", {0.0f, 3.0f})};
        analysis.colorPatterns = {Gates("Gates", {{2, 4}, {5, 3}})};
        analysis.blockPatterns = {Group<Kicker>("Blocks", {0.0f, 6.0f})};
        analysis.obstaclePatterns = {Group<Kicker>("Obstacles", {0.0f, 2.0f})};
        analysis.singlePatterns = {Single<Kicker>("Single")};
        analysis.megaKicker = Single<Kicker>("MegaKicker");
    }

    engine::World world;
    // Declared after the world, so it is destroyed first and the templates go while the world
    // still exists.
    std::unique_ptr<GameObject> holder_;
    ElementAnalysis& analysis =
        *GameObject::Create("ElementAnalysis")->AddComponent<ElementAnalysis>();
};

// --- Picking a pattern ---

TEST_F(GeneratorFixture, GetElementDrawsBelowTheNearestIndexRoundedToEven) {
    // The bound is (patterns - 1) * difficulty, rounded, and the draw stays below it. Ten patterns
    // at 0.6 give 5.4, then 5, so the highest index is 4. At 1.7 the bound is held to 9, the same
    // as at 1.0, and a bound of 0 still yields index 0. In these lists the last pattern is never
    // drawn.
    struct Case {
        int patterns;
        float difficulty;
        int highest;  // the highest index drawn
    };
    const Case cases[] = {
        {10, 1.0f, 8}, {10, 0.6f, 4}, {10, 1.7f, 8}, {2, 0.6f, 0}, {6, 0.5f, 1},  // 2.5 rounds to 2
        {8, 0.5f, 3},                                                             // 3.5 rounds to 4
        {5, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.patterns << " patterns at " << c.difficulty);
        // Only the list is emptied; the templates of earlier cases stay under the holder until the
        // test ends.
        analysis.blockPatterns.clear();
        for (int i = 0; i < c.patterns; ++i) {
            analysis.blockPatterns.emplace_back(Group(fmt::format("P{}", i), {}));
        }
        std::map<int, int> seen;
        for (int n = 0; n < 400; ++n) {
            const Element* pick = analysis.GetElement(2, c.difficulty);
            // The pick is matched by address. One that is not in the list would count as index
            // size(), which the check of the highest index catches.
            const auto at =
                std::find_if(analysis.blockPatterns.begin(), analysis.blockPatterns.end(),
                             [pick](const auto& entry) { return entry.get() == pick; });
            ++seen[static_cast<int>(at - analysis.blockPatterns.begin())];
        }
        // The map is sorted, so its ends are the lowest and highest index drawn. A size of highest
        // + 1 then shows that no index between them was left out.
        EXPECT_EQ(seen.begin()->first, 0);
        EXPECT_EQ(seen.rbegin()->first, c.highest);
        EXPECT_EQ(static_cast<int>(seen.size()), c.highest + 1);
    }
}

TEST_F(GeneratorFixture, GetElementChoosesTheListByIdAndNoneOutsideIt) {
    FillValidData(100.0f);
    // Ids 0, 1, 3 and 4 are checked here; id 2, the blocks, is the one the previous test draws
    // from. An id outside the range gives null instead of failing.
    EXPECT_EQ(analysis.GetElement(0, 1.0f), analysis.babyPatterns[0].get());
    EXPECT_EQ(analysis.GetElement(1, 1.0f), analysis.colorPatterns[0].get());
    EXPECT_EQ(analysis.GetElement(3, 1.0f), analysis.obstaclePatterns[0].get());
    EXPECT_EQ(analysis.GetElement(4, 1.0f), analysis.singlePatterns[0].get());
    EXPECT_EQ(analysis.GetElement(5, 1.0f), nullptr);
    EXPECT_EQ(analysis.GetElement(-1, 1.0f), nullptr);
}

// --- Measures ---

TEST_F(GeneratorFixture, LengthIsTheFarthestActiveChildForAGroupAndEightOtherwise) {
    // With the part at 20 switched off, 12 is the farthest left. The last active part is at 4, so
    // the result is the maximum and not the last one's distance.
    GroupElement* group = Group("Group", {12.0f, 4.0f, 20.0f});
    group->transform()->GetChild(2)->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(ElementAnalysis::GetElementLength(*group), 12.0f);
    EXPECT_FLOAT_EQ(ElementAnalysis::GetElementLength(*Group("Empty", {})), 0.0f);
    // An element that is not a group has the fixed length 8, whatever its kind.
    EXPECT_FLOAT_EQ(ElementAnalysis::GetElementLength(*Single<Kicker>("Kicker")), 8.0f);
    EXPECT_FLOAT_EQ(ElementAnalysis::GetElementLength(*Single<ColorObstacle>("Row")), 8.0f);
}

TEST_F(GeneratorFixture, GatesSumTheirSmallestValuesAndBabiesAreCountedInGroupsOnly) {
    // The smallest values are 2, 3 and 1. The third row is inactive and left out, so the sum is 5
    // and not 6.
    GroupElement* gates = Gates("Gates", {{2, 5, 3}, {4, 3}, {1}});
    gates->transform()->GetChild(2)->gameObject()->SetActive(false);
    EXPECT_EQ(ElementAnalysis::GetTotalMinColor(*gates), 5);
    EXPECT_EQ(ElementAnalysis::GetRescueCount(*gates), 0);

    GroupElement* babies = Group("Babies", {0.0f, 3.0f, 6.0f});
    babies->transform()->GetChild(0)->gameObject()->SetActive(false);
    EXPECT_EQ(ElementAnalysis::GetRescueCount(*babies), 2);

    // A row on its own gives 0 although its smallest value is 4, and a lone baby is not counted
    // either: both totals look only at the children of a group.
    auto* row = Single<ColorObstacle>("Row");
    row->values = {4};
    EXPECT_EQ(ElementAnalysis::GetTotalMinColor(*row), 0);
    EXPECT_EQ(ElementAnalysis::GetRescueCount(*Single<BabyElement>("Baby")), 0);
}

// --- A generated level ---

// The top-level patterns of a generated road in travel order, the end kicker last.
std::vector<Element*> Patterns(const GroupPath& road) {
    // Only direct children are looked at, so a group is one pattern and its parts are not listed
    // again. Children that are inactive or carry no element are skipped. The order is that of the
    // children, which the tests rely on to be the order of travel.
    std::vector<Element*> patterns;
    for (std::size_t i = 0; i < road.transform()->childCount(); ++i) {
        GameObject& child = *road.transform()->GetChild(i)->gameObject();
        if (Element* e = child.GetComponent<Element>(); e != nullptr && child.activeSelf()) {
            patterns.push_back(e);
        }
    }
    return patterns;
}

TEST_F(GeneratorFixture, PatternsFollowOneAnotherAndEveryGateHasItsBabiesAhead) {
    FillValidData(300.0f);
    // Generation is random, so the rules are checked on twenty levels, each destroyed at the end
    // of its round.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Level& level = *analysis.GenerateLevel(0.8f);
        auto& road = *level.transform()->GetChild(0)->gameObject()->GetComponent<GroupPath>();
        const std::vector<Element*> patterns = Patterns(road);
        ASSERT_GE(patterns.size(), 5u);

        // Follows where the next pattern should start: the start of the one before, plus its
        // length, plus ELEMENT_DISTANCE.
        float expected = ElementAnalysis::kFirstPatternDistance;
        int babies = 0;
        int gates = 0;
        // Stops before the end kicker, which is placed from the end of the road and does not
        // follow this spacing.
        for (std::size_t j = 0; j + 1 < patterns.size(); ++j) {
            const Element& e = *patterns[j];
            EXPECT_FLOAT_EQ(e.position, expected);
            expected += ElementAnalysis::GetElementLength(e) + analysis.ELEMENT_DISTANCE;
            babies += ElementAnalysis::GetRescueCount(e);
            if (ElementAnalysis::GetTotalMinColor(e) > 0) {
                ++gates;
                // Every gate pattern needs five babies and the babies are a running total, so the
                // second gates need ten ahead of them, five patterns of two.
                EXPECT_GE(babies, 5 * gates);
            }
        }
        EXPECT_GE(gates, 2);
        EXPECT_LE(gates, 5);

        const Element& kicker = *patterns.back();
        EXPECT_EQ(kicker.gameObject()->name(), "MegaKicker(Clone)");
        // The kicker stands 0.1 before the end, however far the patterns reach.
        EXPECT_FLOAT_EQ(kicker.position, road.Length() - 0.1f);
        EXPECT_GE(level.snakeLength, 3);
        EXPECT_LE(level.snakeLength, 6);
        EXPECT_NE(level.theme, EnvironmentTheme::Water);
        engine::Destroy(level.gameObject());
    }
}

TEST_F(GeneratorFixture, GatesPastAShortRoadStandAtItsEnd) {
    // At 30 long, the road is too short for the patterns, so some are placed past its end.
    FillValidData(30.0f);
    Level& level = *analysis.GenerateLevel(1.0f);
    auto& road = *level.transform()->GetChild(0)->gameObject()->GetComponent<GroupPath>();
    const Element& last = *Patterns(road).back();
    // The last but one pattern, just before the kicker. The temporary vector lives until the end
    // of this statement, and the reference is to the element itself, so it stays valid afterwards.
    const Element& beyond = **(Patterns(road).end() - 2);
    // The position keeps the full distance past the end; only the transform is held at the road's
    // end point.
    ASSERT_GT(beyond.position, road.Length());
    ExpectNear(beyond.transform()->position(), road.EndPoint());
    // GetPointAtTime takes a fraction of the road, so 0.1 before the end is 1 - 0.1 / Length(),
    // about 0.9967 on a road of 30.
    ExpectNear(last.transform()->position(), road.GetPointAtTime(1.0f - 0.1f / road.Length()));
}

// --- Refused data ---

TEST_F(GeneratorFixture, DataThatWouldBreakGenerationIsRefusedByName) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // data through the fixture they are given, whose members are public for this.
        void (*spoil)(GeneratorFixture&);
        const char* message;
    };
    const Case cases[] = {
        {"an empty list", [](GeneratorFixture& f) { f.analysis.singlePatterns.clear(); },
         "'singlePatterns' is empty"},
        {"babies without a baby",
         [](GeneratorFixture& f) {
             // The dud is added beside a valid pattern, so one bad entry must be enough for the
             // whole data to be refused.
             f.analysis.babyPatterns.emplace_back(f.Group<Kicker>("Dud", {1}));
         },
         "baby pattern 'Dud'"},
        {"a gate without values",
         [](GeneratorFixture& f) { f.analysis.colorPatterns.emplace_back(f.Gates("Blank", {{}})); },
         "pattern 'Blank' has no values"},
        {"no level template", [](GeneratorFixture& f) { f.analysis.levelPrefab = nullptr; },
         "no level template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filling again replaces what the last case spoiled. The check that follows proves the
        // data valid first, so a refusal can come only from this case's change.
        FillValidData(100.0f);
        ASSERT_TRUE(analysis.ValidateData().ok());
        c.spoil(*this);
        const engine::Status status = analysis.ValidateData();
        EXPECT_FALSE(status.ok());
        EXPECT_THAT(status.message(), HasSubstr(c.message));
    }
}

// --- The road built twice ---

TEST_F(GeneratorFixture, ARoadBuiltTwiceKeepsItsSamples) {
    // The first straight is shorter than one spacing, so it has a single sample.
    GroupPath& road = *Road(0.0f);
    // The points make straights of 0.4, 6 and 7.6 with a right angle at each inner point.
    road.points = {{0, 0, 0}, {0, 0, 0.4f}, {6, 0, 0.4f}, {6, 0, 8}};
    road.CreateRoad();
    // Copied, because the second build writes to the same member; a reference would compare the
    // samples with themselves.
    const std::vector<glm::vec3> first = road.evenlySpacedPoints;
    road.CreateRoad();
    // If the second build added to the old samples instead of replacing them, the sizes would
    // differ. The check also keeps the loop within both lists.
    ASSERT_EQ(road.evenlySpacedPoints.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ExpectNear(road.evenlySpacedPoints[i], first[i]);
    }
}

// --- In the game ---

TEST(GeneratedLevelTest, ASavedLevelPastTheAuthoredOnesPlaysAGeneratedLevel) {
    // The attempt starts from a save at level 61, beyond the authored levels, so the game itself
    // has to ask for a generated one.
    HeadlessAttempt attempt(HeadlessAttempt::SavedLevel{61});
    Gameplay& game = HeadlessAttempt::Game();
    ASSERT_TRUE(game.level);
    EXPECT_EQ(game.level->gameObject()->name(), "GeneratedLevel(Clone)");
    EXPECT_EQ(game.level->transform()->parent(), game.transform());
    // The cast gives null if the current part is some other kind of path, so it is checked before
    // the road is used; likewise the elements must not be empty before back() is called.
    auto* road = dynamic_cast<GroupPath*>(game.level->CurrentPart());
    ASSERT_NE(road, nullptr);
    ASSERT_FALSE(road->elements.empty());
    // The last element is the end kicker, at the same 0.1 before the end as in the fixture levels.
    EXPECT_FLOAT_EQ(road->elements.back()->Position(), road->Length() - 0.1f);
}

}  // namespace element_analysis_test
