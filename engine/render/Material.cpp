/*
 * Stores float properties in an ordered map whose comparator accepts a string_view, so lookups
 * build no string.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(std::string_view property) const {
    const auto found = floats_.find(property);
    return found == floats_.end() ? 0.0f : found->second;
}

void Material::SetFloat(std::string_view property, float value) {
    // Updating in place means a key string is built only for a new name.
    if (const auto found = floats_.find(property); found != floats_.end()) {
        found->second = value;
        return;
    }
    floats_.emplace(std::string(property), value);
}

bool Material::HasFloat(std::string_view property) const {
    return floats_.contains(property);
}

}  // namespace engine
