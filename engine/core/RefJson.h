#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/fields/JsonFields.h"

namespace engine {

class GameObject;
class Component;

// Object paths inside a template: child names joined by '/' from the template's root, "."
// for the root itself. A name shared with earlier siblings gets the count of those in
// brackets ("Baby[2]" is the third child named "Baby"). A handle to a component names its object;
// the first component of the handle's type there is bound.
class ObjectPathHost final : public JsonCodecHost {
public:
    explicit ObjectPathHost(const GameObject* root) : root_(root) {}

    // Path of `object` below the root, or empty when it is not in the root's tree.
    [[nodiscard]] std::string PathOf(const Object* object) const;

    // Records a handle to bind once the whole tree exists.
    void Defer(std::string path, std::function<void(GameObject*)> bind) {
        pending_.push_back({std::move(path), std::move(bind)});
    }
    [[nodiscard]] std::size_t Mark() const override { return pending_.size(); }
    void RollBack(std::size_t mark) override { pending_.resize(std::min(mark, pending_.size())); }
    // Binds every deferred handle against `root`; returns the paths that named nothing.
    std::vector<std::string> BindAll(GameObject& root);

private:
    struct Pending {
        std::string path;
        std::function<void(GameObject*)> bind;
    };

    const GameObject* root_;
    std::vector<Pending> pending_;
};

// Resolves a path against a tree; null when it names nothing.
GameObject* FindByPath(GameObject& root, std::string_view path);

// The object itself when `matches` accepts it, else its first component that it accepts.
Object* FindBindTarget(GameObject* object, bool (*matches)(const Object*));

// The object as a T, or its first component of type T, or null.
template <class T>
T* BindTarget(GameObject* object) {
    return dynamic_cast<T*>(FindBindTarget(object, [](const Object* candidate) {
        return dynamic_cast<const T*>(candidate) != nullptr;
    }));
}

template <class T>
struct JsonCodec<Ref<T>> {
    static void Write(Json& out, const Ref<T>& ref, JsonWriteContext& context) {
        auto* host = dynamic_cast<ObjectPathHost*>(context.host);
        const std::string path = host && ref ? host->PathOf(ref.get()) : std::string();
        out = path.empty() ? Json() : Json(path);
    }
    static bool Read(const Json& in, Ref<T>& ref, JsonReadContext& context) {
        if (in.is_null()) {
            ref.Reset();
            return true;
        }
        auto* host = dynamic_cast<ObjectPathHost*>(context.host);
        if (!in.is_string() || host == nullptr) {
            return false;
        }
        Ref<T>* target = &ref;
        host->Defer(in.get<std::string>(),
                    [target](GameObject* object) { *target = Ref<T>(BindTarget<T>(object)); });
        return true;
    }
};

}  // namespace engine
