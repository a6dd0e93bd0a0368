/*
 * Reads, writes and deletes named secrets through the one credential store held in the current
 * world's statics. Each call looks the store up afresh, so a store put in by Install serves the
 * next call made in that world. A failure is logged with the secret's name and the store's message
 * and goes no further, so callers of Store and Delete are not told of it.
 */
#include "game/account/Credentials.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/MemoryCredentialStore.h"

namespace account {
namespace {

struct CredentialStatics {
    std::unique_ptr<engine::CredentialStore> store =
        std::make_unique<engine::MemoryCredentialStore>();
};

engine::CredentialStore& Current() {
    return *engine::World::Require().Statics<CredentialStatics>().store;
}

}  // namespace

engine::CredentialStore& Credentials::Install(engine::World& world,
                                              std::unique_ptr<engine::CredentialStore> store) {
    auto& held = world.Statics<CredentialStatics>().store;
    // A null store is replaced by a new memory store, so the pointer that Current dereferences is
    // not left empty.
    held = store ? std::move(store) : std::make_unique<engine::MemoryCredentialStore>();
    return *held;
}

std::optional<std::string> Credentials::Read(std::string_view name) {
    engine::CredentialRead read = Current().Read(name);
    if (!read.status.ok()) {
        engine::log::Warning("credentials: cannot read '{}': {}", name, read.status.message());
    }
    return std::move(read.value);
}

std::string Credentials::ReadOrEmpty(std::string_view name) {
    return Read(name).value_or(std::string());
}

void Credentials::Store(std::string_view name, std::string_view value) {
    if (const engine::Status stored = Current().Store(name, value); !stored.ok()) {
        engine::log::Warning("credentials: cannot keep '{}': {}", name, stored.message());
    }
}

void Credentials::Delete(std::string_view name) {
    if (const engine::Status deleted = Current().Delete(name); !deleted.ok()) {
        engine::log::Warning("credentials: cannot forget '{}': {}", name, deleted.message());
    }
}

bool Credentials::Has(std::string_view name) {
    // Fetches the secret itself, so a failed read is logged here as well.
    return Read(name).has_value();
}

}  // namespace account
