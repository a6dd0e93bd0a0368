#pragma once

#include <concepts>

#include "engine/fields/Fields.h"

namespace engine {

// Shared assets (meshes, materials) are set by code or by a loader, never by content, so
// they stay out of JSON and debug dumps. A clone still shares its original's assets: field
// lists name them only for the visitors that copy fields,
//
//     if constexpr (kCopiesSharedAssets<V>) { v("sharedMesh", sharedMesh); }
template <class V>
inline constexpr bool kCopiesSharedAssets =
    std::same_as<V, FieldAddressCollector> || std::same_as<V, FieldAssigner>;

}  // namespace engine
