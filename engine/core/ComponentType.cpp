/*
 * Keeps the table that finds component types by name, and numbers the queries that index each
 * type's cached cast answers.
 */
#include "engine/core/ComponentType.h"

#include <map>

#include "engine/core/ComponentCast.h"

namespace engine {
namespace {

// Built on the first call, so types can register during static initialization, whatever the order
// of the source files.
std::map<std::string, const ComponentType*, std::less<>>& Registry() {
    static std::map<std::string, const ComponentType*, std::less<>> registry;
    return registry;
}

}  // namespace

std::string ComponentTypeName(std::string_view qualified) {
    constexpr std::string_view ownNamespace = "engine::";
    if (qualified.starts_with(ownNamespace)) {
        qualified.remove_prefix(ownNamespace.size());
    }
    return std::string(qualified);
}

std::size_t NextComponentQuery() {
    static std::size_t next = 0;
    return next++;
}

void ComponentRegistry::Add(const ComponentType& type) {
    // Only the address is kept, so `type` must outlive its entry; a repeated name replaces the
    // earlier one.
    Registry()[type.name] = &type;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

}  // namespace engine
