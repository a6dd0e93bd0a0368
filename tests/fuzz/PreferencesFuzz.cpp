// The preference file: whatever it holds, loading never crashes, and what a store saves
// loads back with every key, type and value.

#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/platform/PreferencesStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    auto folder = std::make_shared<engine::MemoryFolder>();
    const std::string name(engine::PreferenceStore::kFileName);
    fuzz::Require(folder->Write(name, std::string(reinterpret_cast<const char*>(data), size)).ok(),
                  "the memory folder takes the input");
    engine::PreferenceStore store(folder);
    // A change forces a write of what was loaded.
    store.SetInt("fuzz-marker", 1);
    fuzz::Require(store.Save().ok(), "a store saves");
    const std::string saved = folder->Text(name).value_or("");
    engine::PreferenceStore reloaded(folder);
    fuzz::Require(!reloaded.dirty() && reloaded.GetInt("fuzz-marker") == 1, "the file reloads");
    reloaded.SetInt("fuzz-marker", 1);
    fuzz::Require(reloaded.Save().ok(), "a reloaded store saves");
    fuzz::Require(folder->Text(name).value_or("") == saved, "a saved store reloads unchanged");
    return 0;
}
