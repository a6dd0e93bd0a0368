#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Templates by path ("Levels/Level7", "Scenes/Gameplay"): from a C++ builder registered
// under the path, else from the JSON file <asset root>/<path>.json. A template is loaded once
// per world and stays an inactive tree outside every scene; clone it with Instantiate.
class Resources {
public:
    using Builder = std::function<std::unique_ptr<GameObject>()>;

    // Registers (or replaces) the builder of a path, for every world.
    static void Register(std::string path, Builder builder);
    // Forgets the builder of a path, for worlds that have not loaded it yet.
    static void Unregister(std::string_view path);
    // Whether `path` names a template (a builder, or a JSON file), without loading it or
    // reporting anything.
    [[nodiscard]] static bool Exists(std::string_view path);

    // The template at `path`, or null (logged) when there is none or it is malformed.
    static GameObject* Load(std::string_view path);
    // The first component of type T of the template's root, or null.
    template <class T>
    static T* Load(std::string_view path) {
        GameObject* root = Load(path);
        return root != nullptr ? root->GetComponent<T>() : nullptr;
    }

    // The folder asset paths are resolved in: $BRAMO_ASSETS, else the source tree's assets.
    static void SetAssetRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& assetRoot();

    // The file of an asset path with an extension (".json", ".wav"), when the path is a
    // plain relative path inside the asset root and the file exists.
    [[nodiscard]] static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                                       std::string_view extension);
};

// Scene content: the children of the template "Scenes/<scene name>" become the scene's roots,
// in order and under their own names. A scene without a template stays empty (logged).
void PopulateSceneFromTemplate(Scene& scene);

}  // namespace engine
