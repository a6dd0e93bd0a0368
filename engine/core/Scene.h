#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectStorage.h"

namespace engine {

class GameObject;

// A loaded scene: a named, ordered list of root objects. The world owns its scenes; a
// scene owns its roots and, through their transforms, everything below them.
class Scene {
public:
    // Build index of scenes that are not in the build list (the first, untitled scene and
    // the scene of objects that survive loads).
    static constexpr int kNotInBuild = -1;

    Scene(std::string name, int buildIndex, int handle)
        : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    [[nodiscard]] int buildIndex() const noexcept { return buildIndex_; }
    // Unique among all scenes the world ever loaded, copies of one scene included.
    [[nodiscard]] int handle() const noexcept { return handle_; }
    // Objects in a scene are live (their lifecycle hooks run) once the scene is loaded.
    [[nodiscard]] bool isLoaded() const noexcept { return loaded_; }

    [[nodiscard]] std::size_t rootCount() const noexcept { return roots_.size(); }
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;

    // Takes a detached object (a fresh clone or a new object) as the last root.
    GameObject* AdoptRoot(std::unique_ptr<GameObject> object);

private:
    friend class World;
    friend class Transform;

    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
    ObjectList roots_;
};

}  // namespace engine
