#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Every transform of the tree under `at`, parents before their children.
void Flatten(const Transform& at, std::vector<const Transform*>& out) {
    out.push_back(&at);
    for (std::size_t i = 0; i < at.childCount(); ++i) {
        Flatten(*at.GetChild(i), out);
    }
}

// Trees cloned where earlier ones were destroyed, one after another as a chain of babies is
// rebuilt for a new run: their transforms lie in the order a walk through them visits them,
// so the walk streams forward through memory.
TEST(ObjectStorageTest, ClonesMadeWhereOthersWereDestroyedLieInWalkOrder) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "built with the address sanitizer, objects come from the general heap";
#else
    const World world;
    const std::unique_ptr<GameObject> source = GameObject::CreateDetached("Source");
    GameObject* arm = GameObject::Create("Arm", source->transform());
    GameObject::Create("Hand", arm->transform());
    GameObject::Create("Leg", source->transform());

    std::vector<std::unique_ptr<GameObject> > trees;
    for (int i = 0; i < 3; ++i) {
        trees.push_back(CloneTree(*source));
    }
    trees.clear();
    for (int i = 0; i < 2; ++i) {
        trees.push_back(CloneTree(*source));
    }

    std::vector<const Transform*> walk;
    for (const auto& tree : trees) {
        Flatten(*tree->transform(), walk);
    }
    for (std::size_t i = 1; i < walk.size(); ++i) {
        EXPECT_GT(reinterpret_cast<std::uintptr_t>(walk[i]),
                  reinterpret_cast<std::uintptr_t>(walk[i - 1]))
            << "transform " << i << " of the walk";
    }
#endif
}

}  // namespace
}  // namespace engine
