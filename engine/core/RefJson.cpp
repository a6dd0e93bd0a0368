/*
 * Turns handles into text paths and back. PathOf climbs from an object to the root and joins the
 * segments in reverse, while FindByPath walks down from a root one segment at a time. SegmentOf
 * writes the sibling counts that ChildBySegment reads, so both must count same-named siblings in
 * the same order. Paths recorded through Defer wait until BindAll resolves them against the
 * finished tree.
 */
#include "engine/core/RefJson.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// The path segment that names `object` among its siblings.
std::string SegmentOf(const GameObject& object) {
    const Transform* parent = object.transform()->parent();
    std::size_t earlier = 0;
    for (std::size_t i = 0; parent != nullptr && i < parent->childCount(); ++i) {
        const GameObject* sibling = parent->GetChild(i)->gameObject();
        if (sibling == &object) {
            break;
        }
        earlier += sibling->name() == object.name() ? 1u : 0u;
    }
    return earlier == 0 ? object.name() : object.name() + "[" + std::to_string(earlier) + "]";
}

// The child a segment names, or null.
GameObject* ChildBySegment(const GameObject& parent, std::string_view segment) {
    std::string_view name = segment;
    std::size_t wanted = 0;
    if (segment.ends_with(']')) {
        if (const auto open = segment.rfind('['); open != std::string_view::npos) {
            // For "Baby[2]", open is 4 and the size is 7, so this takes the single character at
            // index 5.
            const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), wanted);
            if (error == std::errc() && end == digits.data() + digits.size()) {
                name = segment.substr(0, open);
            } else {
                // A partial parse such as "[2x]" has already stored 2, so it is reset and the
                // whole segment is matched as a plain name.
                wanted = 0;
            }
        }
    }
    const Transform& transform = *parent.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        GameObject* child = transform.GetChild(i)->gameObject();
        // The count drops only on a name match: with wanted at 2, two matches are passed over and
        // the third is returned.
        if (child->name() == name && wanted-- == 0) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

std::string ObjectPathHost::PathOf(const Object* target) const {
    const GameObject* object = dynamic_cast<const GameObject*>(target);
    if (const auto* component = dynamic_cast<const Component*>(target)) {
        object = component->gameObject();
    }
    if (object == nullptr || root_ == nullptr) {
        return {};
    }
    std::vector<std::string> segments;
    for (const GameObject* at = object; at != root_; at = at->transform()->parent()->gameObject()) {
        // A top object other than root_ means the target lies outside the tree. This must come
        // before the loop's step, which dereferences the parent.
        if (at->transform()->parent() == nullptr) {
            return {};
        }
        segments.push_back(SegmentOf(*at));
    }
    if (segments.empty()) {
        return ".";
    }
    std::string path;
    for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
        if (!path.empty()) {
            path += '/';
        }
        path += *segment;
    }
    return path;
}

std::vector<std::string> ObjectPathHost::BindAll(GameObject& root) {
    std::vector<std::string> unresolved;
    for (const Pending& pending : pending_) {
        GameObject* object = FindByPath(root, pending.path);
        if (object == nullptr) {
            unresolved.push_back(pending.path);
        }
        // Runs even when the object is null, so a callback can clear its handle instead of leaving
        // the old target.
        pending.bind(object);
    }
    pending_.clear();
    return unresolved;
}

GameObject* FindByPath(GameObject& root, std::string_view path) {
    if (path == ".") {
        return &root;
    }
    if (path.empty()) {
        return nullptr;
    }
    GameObject* at = &root;
    while (at != nullptr && !path.empty()) {
        const auto slash = path.find('/');
        at = ChildBySegment(*at, path.substr(0, slash));
        // The remainder is empty after the last segment, which ends the loop; a single trailing
        // slash therefore changes nothing.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

Object* FindBindTarget(GameObject* object, bool (*matches)(const Object*)) {
    if (object == nullptr) {
        return nullptr;
    }
    if (matches(object)) {
        return object;
    }
    for (const auto& component : object->components()) {
        if (matches(component.get())) {
            return component.get();
        }
    }
    return nullptr;
}

}  // namespace engine
