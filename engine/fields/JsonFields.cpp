/*
 * Finds a member of a JSON object by key, by scanning or through an index built on demand.
 */
#include "engine/fields/JsonFields.h"

namespace engine {

const Json* JsonMemberLookup::Find(std::string_view key) {
    if (!object_.is_object()) {
        return nullptr;
    }
    const auto& members = object_.get_ref<const Json::object_t&>();
    if (members.size() <= kScannedMembers) {
        for (const auto& [name, value] : members) {
            if (name == key) {
                return &value;
            }
        }
        return nullptr;
    }
    if (index_.empty()) {
        index_.reserve(members.size());
        for (const auto& [name, value] : members) {
            // The keys are views into the object's own names, so the object must outlive the
            // lookup and stay unchanged.
            index_.emplace(name, &value);
        }
    }
    const auto found = index_.find(key);
    return found != index_.end() ? found->second : nullptr;
}

}  // namespace engine
