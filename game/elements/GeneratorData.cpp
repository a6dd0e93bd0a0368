/*
 * Fills the generator's fields from resource templates at fixed paths. LoadGeneratorData runs one
 * load per field, and the type of the field decides which component is looked for. The references
 * point into the templates themselves; copies are made only when a level is generated.
 */
#include "game/elements/GeneratorData.h"

#include <cstddef>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/elements/ElementAnalysis.h"

namespace {

// The component T of every child of the template at `path`, in order. A child without one
// is refused by name.
template <class T>
engine::Status LoadList(std::string_view path, std::vector<engine::Ref<T>>& list) {
    const engine::GameObject* root = engine::Resources::Load(path);
    if (root == nullptr) {
        return engine::Status::Error(fmt::format("generator data: no template '{}'", path));
    }
    // Cleared only once the template is found, so a missing one leaves the list as it was, and
    // loading again does not double the entries.
    list.clear();
    for (std::size_t i = 0; i < root->transform()->childCount(); ++i) {
        const engine::GameObject& child = *root->transform()->GetChild(i)->gameObject();
        // Looks on the child object itself. Child order becomes list order, which GetElement
        // relies on when it draws by difficulty. A template without children yields an empty list
        // and no error here; ValidateData refuses it later.
        T* entry = child.GetComponent<T>();
        if (entry == nullptr) {
            return engine::Status::Error(
                fmt::format("generator data: entry '{}' of '{}' is not of the list's kind",
                            child.name(), path));
        }
        list.emplace_back(entry);
    }
    return engine::Status::Ok();
}

template <class T>
engine::Status LoadOne(std::string_view path, engine::Ref<T>& ref) {
    T* found = engine::Resources::Load<T>(path);
    if (found == nullptr) {
        return engine::Status::Error(
            fmt::format("generator data: '{}' is missing or of another kind", path));
    }
    ref = found;
    return engine::Status::Ok();
}

}  // namespace

engine::Status LoadGeneratorData(ElementAnalysis& analysis) {
    // All eight loads run, in this order, before the first status is looked at. The first failure
    // is returned, but the fields whose loads succeeded stay filled.
    for (const engine::Status& status : {
             LoadOne("Generator/Level", analysis.levelPrefab),
             LoadList("Generator/Roads", analysis.groupPaths),
             LoadList("Generator/BabyPatterns", analysis.babyPatterns),
             LoadList("Generator/ColorPatterns", analysis.colorPatterns),
             LoadList("Generator/BlockPatterns", analysis.blockPatterns),
             LoadList("Generator/ObstaclePatterns", analysis.obstaclePatterns),
             LoadList("Generator/SinglePatterns", analysis.singlePatterns),
             LoadOne("Generator/MegaKicker", analysis.megaKicker),
         }) {
        if (!status.ok()) {
            return status;
        }
    }
    return engine::Status::Ok();
}
