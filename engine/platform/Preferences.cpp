/*
 * Forwards preference calls to the PreferenceStore of the current world. Current creates that
 * store on first use from the shared settings folder; changes stay in its memory until Save, a
 * replacement through Install or the end of the world writes them. Failed writes are logged here,
 * since Save hands no status to its caller.
 */
#include "engine/platform/Preferences.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PersistentFolders.h"

namespace engine {
namespace {

void SaveLogged(PreferenceStore& store) {
    if (Status saved = store.Save(); !saved.ok()) {
        log::Error("Cannot save preferences: {}", saved.message());
    }
}

// The store of one world. The world ends when the app quits, and whatever was left unsaved
// is written then.
struct PreferenceStatics {
    PreferenceStatics() = default;
    PreferenceStatics(const PreferenceStatics&) = delete;
    PreferenceStatics& operator=(const PreferenceStatics&) = delete;
    // The store holds its own shared handle to its folder, so this last save does not depend on
    // which of the world's statics is destroyed first.
    ~PreferenceStatics() {
        if (store && store->dirty()) {
            SaveLogged(*store);
        }
    }

    std::unique_ptr<PreferenceStore> store;
};

PreferenceStore& Current() {
    PreferenceStatics& statics = World::Require().Statics<PreferenceStatics>();
    if (!statics.store) {
        statics.store = std::make_unique<PreferenceStore>(PersistentFolders::SharedSettings());
    }
    return *statics.store;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    Current().SetInt(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}

bool Preferences::HasKey(std::string_view key) {
    return Current().HasKey(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}

void Preferences::DeleteAll() {
    Current().DeleteAll();
}

void Preferences::Save() {
    SaveLogged(Current());
}

PreferenceStore& Preferences::Store() {
    return Current();
}

// `store` must not be null, because it is dereferenced on return. References obtained earlier from
// Store() end with the old store.
PreferenceStore& Preferences::Install(World& world, std::unique_ptr<PreferenceStore> store) {
    PreferenceStatics& statics = world.Statics<PreferenceStatics>();
    // Assigning the new handle destroys the old store, so its pending changes have to be written
    // first; if that write fails, they are lost.
    if (statics.store && statics.store->dirty()) {
        SaveLogged(*statics.store);
    }
    statics.store = std::move(store);
    return *statics.store;
}

}  // namespace engine
