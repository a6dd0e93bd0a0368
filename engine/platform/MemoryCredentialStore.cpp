/*
 * Keeps secrets in a map under their names; a name or value that fails its check returns before
 * the map is touched, and deleting a name that is not stored succeeds.
 */
#include "engine/platform/MemoryCredentialStore.h"

namespace engine {

Status MemoryCredentialStore::Store(std::string_view name, std::string_view value) {
    if (Status checked = CheckCredential(name, value); !checked) {
        return checked;
    }
    secrets_.insert_or_assign(std::string(name), std::string(value));
    return Status::Ok();
}

CredentialRead MemoryCredentialStore::Read(std::string_view name) const {
    // For a valid name with no secret, neither branch below runs and the result is returned as
    // default-constructed.
    CredentialRead result;
    if (Status checked = CheckCredentialName(name); !checked) {
        result.status = std::move(checked);
    } else if (const auto found = secrets_.find(name); found != secrets_.end()) {
        result.value = found->second;
    }
    return result;
}

Status MemoryCredentialStore::Delete(std::string_view name) {
    if (Status checked = CheckCredentialName(name); !checked) {
        return checked;
    }
    if (const auto found = secrets_.find(name); found != secrets_.end()) {
        secrets_.erase(found);
    }
    return Status::Ok();
}

}  // namespace engine
