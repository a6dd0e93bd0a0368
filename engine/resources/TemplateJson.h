#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/fields/JsonText.h"
#include "engine/fields/Status.h"

namespace engine {

// The template document of a tree:
//
//     {"name": "Level1", "tag": "Untagged", "layer": 0, "active": true,
//      "transform": {"localPosition": [0, 0, 0], ...},
//      "components": [{"type": "Level", "enabled": true, "fields": {...}}],
//      "children": [ ...objects like this one... ]}
//
// Handles to objects of the same tree are written as paths from its root (see
// ObjectPathHost); handles that leave the tree are written as null.
//
// A child entry may name a template to copy, {"prefab": "Elements/Balloon", ...}: the child
// starts as a copy of that template, its other keys override the copy's name, flags and
// placement, each component entry fills the copy's component of that type (the k-th entry of
// a type the k-th component) or adds one, and its children follow the copy's own.
Json WriteTemplate(const GameObject& root);

// Builds a detached tree from a template document. Keys other than "name" may be missing.
// A component type that is not registered, or a document of the wrong shape, fails with a
// message naming the place; fields of the wrong type keep their defaults and are logged.
Status ReadTemplate(const Json& document, std::unique_ptr<GameObject>& out);

}  // namespace engine
