#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/PreferencesStore.h"

namespace engine {

class World;

// The current world's preference store, for game code: Preferences::GetInt("SoundOn", 1).
//
// Unless a world was given a store, it gets one on first use that reads and writes
// PreferenceStore::kFileName in the settings folder (PersistentFolders::Settings). Changes
// are kept in memory until Save; what is still unsaved when the world ends (the app quits) is
// saved then.
class Preferences {
public:
    // The operations of PreferenceStore on the current world's store.
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    [[nodiscard]] static std::string GetString(std::string_view key,
                                               std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store's file now; a failure is logged and the changes stay pending.
    static void Save();

    // The current world's store.
    [[nodiscard]] static PreferenceStore& Store();
    // Gives `world` this store (tests hand in PreferenceStore::InMemory()). The store it had
    // is saved first if it holds unsaved changes.
    static PreferenceStore& Install(World& world, std::unique_ptr<PreferenceStore> store);
};

}  // namespace engine
