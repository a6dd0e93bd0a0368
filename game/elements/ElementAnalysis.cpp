/*
 * Assembles a level by copying pattern templates onto a copied road and giving each placed copy a
 * distance along it. Prepare loads the data when needed and runs ValidateData, whose checks let
 * GenerateLevel dereference the templates and end its baby loop without tests of its own.
 * GenerateLevel collects the copies in a list kept in road order while it adds up their lengths,
 * and turns lengths into positions only once the list is final. The measuring functions give a
 * template and its copy the same result, since they look at own active flags from the pattern's
 * root down.
 */
#include "game/elements/ElementAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fmt/format.h>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/random/Random.h"
#include "game/elements/BabyElement.h"
#include "game/elements/ColorObstacle.h"
#include "game/elements/GeneratorData.h"
#include "game/elements/RandomPercent.h"

namespace {

// Draws between pattern kinds while filling a road: blocks, obstacles and singles.
const std::vector<int> kKindWeights = {0, 0, 30, 30, 40};

// A random index of a list of `count` entries: [0, count - 1), so of two or more entries the
// last never comes.
template <class List>
const auto& Pick(const List& list) {
    const int count = static_cast<int>(list.size());
    return list[static_cast<std::size_t>(engine::Random::Range(0, count - 1))];
}

// Whether `object` and every object up to `root` has its own flag set. On a live copy this
// is being active in the hierarchy; on a template it is what a copy of it would be.
bool ActiveUpTo(const engine::GameObject& object, const engine::GameObject& root) {
    // Climbs from the object towards the top and stops at `root`, whose own flag counts too, while
    // the flags of its ancestors do not. An inactive pattern root therefore hides everything below
    // it, and the pattern measures as empty.
    for (const engine::Transform* at = object.transform(); at != nullptr; at = at->parent()) {
        if (!at->gameObject()->activeSelf()) {
            return false;
        }
        if (at->gameObject() == &root) {
            return true;
        }
    }
    return true;
}

// The components T among the active descendants of `e` (its own object included).
template <class T>
std::vector<T*> ActiveWithin(const Element& e) {
    const engine::GameObject& root = *e.gameObject();
    // The search takes inactive objects as well, so that the filter below is the one rule for what
    // counts as active.
    std::vector<T*> found = root.GetComponentsInChildren<T>(true);
    std::erase_if(found, [&root](const T* c) { return !ActiveUpTo(*c->gameObject(), root); });
    return found;
}

bool IsGroup(const Element& e) {
    // Compares the exact dynamic type: an element of a class derived from GroupElement is measured
    // as a single one.
    return typeid(e) == typeid(GroupElement);
}

// A copy of `pattern` under the road.
template <class T>
T* CopyUnder(const T& pattern, RoadCreator::GroupPath& road) {
    return engine::Instantiate(pattern, road.transform());
}

std::string NameOf(const engine::Component& c) {
    return c.gameObject()->name();
}

template <class T>
engine::Status RequireList(const std::vector<engine::Ref<T>>& list, const char* name) {
    if (list.empty()) {
        return engine::Status::Error(fmt::format("generator data: '{}' is empty", name));
    }
    // Stops at the first missing entry; the index in the message counts from 0.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) {
            return engine::Status::Error(
                fmt::format("generator data: entry {} of '{}' is missing", i, name));
        }
    }
    return engine::Status::Ok();
}

}  // namespace

float ElementAnalysis::GetElementLength(const Element& e) {
    if (!IsGroup(e)) {
        return kSingleLength;
    }
    float length = 0.0f;
    bool any = false;
    // The search returns the group itself too. It is left out, so a position already given to the
    // group does not change its length. The first child sets the length instead of being compared
    // with 0, so a group whose children all have negative positions keeps a negative length; a
    // group without active children has length 0.
    for (const Element* child : ActiveWithin<Element>(e)) {
        if (child != &e) {
            length = any ? std::max(length, child->position) : child->position;
            any = true;
        }
    }
    return length;
}

int ElementAnalysis::GetTotalMinColor(const Element& e) {
    if (!IsGroup(e)) {
        return 0;
    }
    int total = 0;
    // Adds the gates up rather than taking the largest: two gates with smallest values 3 and 4 ask
    // for 7 babies.
    for (const ColorObstacle* gate : ActiveWithin<ColorObstacle>(e)) {
        total += gate->MinValue();
    }
    return total;
}

int ElementAnalysis::GetRescueCount(const Element& e) {
    return IsGroup(e) ? static_cast<int>(ActiveWithin<BabyElement>(e).size()) : 0;
}

Element* ElementAnalysis::GetElement(int id, float difficulty) const {
    const auto draw = [difficulty](const auto& list) -> Element* {
        if (list.empty()) {
            return nullptr;
        }
        // Halves go to the even neighbour (the default rounding mode).
        const float scaled = engine::Scalar::Clamp01(difficulty) *
                             static_cast<float>(static_cast<int>(list.size()) - 1);
        // Turns difficulty into an upper bound for the draw, so a harder level widens the choice
        // and easy patterns stay in it. With 5 entries and difficulty 0.6, 0.6 * 4 = 2.4 rounds to
        // k = 2, and the index is 0 or 1, as the upper end of Range is excluded. A k of 0 takes
        // the first entry without a draw.
        const int k = static_cast<int>(std::nearbyint(scaled));
        const int index = k == 0 ? 0 : engine::Random::Range(0, k);
        return list[static_cast<std::size_t>(index)].get();
    };
    switch (id) {
        case 0:
            return draw(babyPatterns);
        case 1:
            return draw(colorPatterns);
        case 2:
            return draw(blockPatterns);
        case 3:
            return draw(obstaclePatterns);
        case 4:
            return draw(singlePatterns);
        default:
            return nullptr;
    }
}

Level* ElementAnalysis::GenerateLevel(float difficulty) const {
    const RandomPercent kinds(kKindWeights);
    Level& level = *engine::Instantiate(*levelPrefab);
    RoadCreator::GroupPath& road = *engine::Instantiate(*Pick(groupPaths), level.transform());
    road.transform()->SetAsFirstSibling();
    road.CalculateEvenlySpacedPoints();

    // Every gate goes to the front, behind the babies drawn for it before it.
    std::vector<Element*> list;
    float sum = 0.0f;
    const auto take = [&](Element& e) { sum += GetElementLength(e) + ELEMENT_DISTANCE; };
    // Makes 2 to 5 gates. Inserting at the front puts a gate's babies before it on the road: after
    // gate A with babies a1 and a2, then gate B with b1, the list reads b1, B, a2, a1, A.
    for (int gates = engine::Random::Range(2, 6); gates > 0; --gates) {
        GroupElement& gate = *CopyUnder(*Pick(colorPatterns), road);
        list.insert(list.begin(), &gate);
        take(gate);
        const int need = GetTotalMinColor(gate);
        // Adds baby groups until they cover the gate's need: for 5 babies and groups of 2, three
        // groups are placed (2, 4, 6). The loop ends because ValidateData refuses a baby pattern
        // that counts 0; a gate that needs none gets no group.
        for (int rescued = 0; rescued < need;) {
            GroupElement& babies = *CopyUnder(*Pick(babyPatterns), road);
            list.insert(list.begin(), &babies);
            rescued += GetRescueCount(babies);
            take(babies);
        }
    }

    // Fills until less than the end margin is left. On a road of 200 with `sum` at 150, a single
    // element adds 8 + 5, and 163 ends the loop; a group of length 50 would bring it to 205 and is
    // dropped instead.
    while (sum < road.Length() - kEndMargin) {
        const Element* pattern = GetElement(kinds.RandomValue(), difficulty);
        Element& e = *CopyUnder(*pattern, road);
        take(e);
        if (sum > road.Length()) {
            // Deactivated at once so that nothing below measures or places it.
            e.gameObject()->SetActive(false);
            engine::Destroy(e.gameObject());
            break;
        }
        // Any slot from the front to the end, since the upper bound is excluded. A pattern may
        // land between a gate and its babies, but the babies still come before the gate because
        // inserting keeps their relative order.
        const int at = engine::Random::Range(0, static_cast<int>(list.size()) + 1);
        list.insert(list.begin() + at, &e);
    }

    // Positions are given only now, because every insertion above shifts what follows it. With a
    // gap of 5, a single element at 20 puts the next pattern at 20 + 8 + 5 = 33.
    float d = kFirstPatternDistance;
    for (std::size_t j = 0; j < list.size(); ++j) {
        Element& e = *list[j];
        e.transform()->SetSiblingIndex(j);
        e.position = d;
        d += GetElementLength(e) + ELEMENT_DISTANCE;
    }

    Kicker& kicker = *CopyUnder(*megaKicker, road);
    kicker.position = road.Length() - kKickerMargin;
    // Draws 3 to 6, as the upper end is excluded.
    level.snakeLength = engine::Random::Range(3, 7);
    level.RandomTheme();
    road.InitEditor();
    level.ValidateLevelPart();
    return &level;
}

engine::Status ElementAnalysis::ValidateData() const {
    if (!levelPrefab) {
        return engine::Status::Error("generator data: no level template");
    }
    if (!megaKicker) {
        return engine::Status::Error("generator data: no end kicker");
    }
    // All six lists are checked before the loop starts, and the first failure in this order is
    // returned. This has to come before the loops below, which dereference the entries.
    for (const engine::Status& status :
         {RequireList(groupPaths, "groupPaths"), RequireList(babyPatterns, "babyPatterns"),
          RequireList(colorPatterns, "colorPatterns"), RequireList(blockPatterns, "blockPatterns"),
          RequireList(obstaclePatterns, "obstaclePatterns"),
          RequireList(singlePatterns, "singlePatterns")}) {
        if (!status.ok()) {
            return status;
        }
    }
    for (const engine::Ref<GroupElement>& pattern : babyPatterns) {
        // A count of 0 would leave `rescued` unchanged in GenerateLevel, so its loop could not
        // end.
        if (GetRescueCount(*pattern) == 0) {
            return engine::Status::Error(fmt::format(
                "generator data: baby pattern '{}' holds no active BabyElement", NameOf(*pattern)));
        }
    }
    for (const engine::Ref<GroupElement>& pattern : colorPatterns) {
        // Inactive gates are passed over here just as GetTotalMinColor passes over them.
        for (const ColorObstacle* gate : ActiveWithin<ColorObstacle>(*pattern)) {
            if (gate->values.empty()) {
                return engine::Status::Error(
                    fmt::format("generator data: colour gate '{}' of pattern '{}' has no values",
                                NameOf(*gate), NameOf(*pattern)));
            }
        }
    }
    return engine::Status::Ok();
}

engine::Status ElementAnalysis::Prepare() {
    // The level template alone decides whether to load: when it is unset, a successful load also
    // replaces lists and a kicker assigned by hand. Data assigned by hand together with a level
    // template is kept, but validated all the same.
    if (!levelPrefab) {
        if (engine::Status loaded = LoadGeneratorData(*this); !loaded.ok()) {
            return loaded;
        }
    }
    return ValidateData();
}
