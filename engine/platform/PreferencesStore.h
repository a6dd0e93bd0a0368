#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/fields/Status.h"
#include "engine/platform/DataDirectory.h"

namespace engine {

// Small settings kept across launches: case-sensitive keys, each holding one int, float or
// string. Reading an absent key, or a key that holds another type, yields the default given
// at the call; setting a key of another type replaces its type.
//
// The store lives in memory and is kept as one JSON object in one file of its folder:
// {"SoundOn":1,"Volume":0.5,"email":"a@b.c"}; the type of each value is its JSON type
// (integers are ints, numbers with a fraction or exponent are floats). The file is read when
// the store is made and written, whole and crash-safely, by Save.
class PreferenceStore {
public:
    // What one key holds.
    using Value = std::variant<int, float, std::string>;

    // The file of the settings folder that the game's store lives in.
    static constexpr std::string_view kFileName = "preferences.json";

    // Loads `fileName` from `folder`; see Load.
    explicit PreferenceStore(std::shared_ptr<FileFolder> folder,
                             std::string fileName = std::string(kFileName));
    // A store in a memory folder of its own, for tests.
    [[nodiscard]] static std::unique_ptr<PreferenceStore> InMemory();

    // The key's value; `defaultValue` when it is absent or holds another type.
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view defaultValue = {}) const;
    // Stores the value under the key, whatever type the key held before.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Whether the key holds a value of any type.
    [[nodiscard]] bool HasKey(std::string_view key) const;
    // Removes the key; an absent key changes nothing.
    void DeleteKey(std::string_view key);
    // Removes every key.
    void DeleteAll();

    // Writes the file when anything changed since it was last read or written. A failed
    // write keeps the changes pending, so the next Save tries again. A file that Load could
    // not open is not written over while it is there: Save then fails.
    Status Save();
    // Replaces the contents, unsaved changes included, with the file's. A missing file gives
    // an empty store. A file that cannot be read or is not a JSON object gives an empty store
    // and is set aside, or held when it cannot be opened (DealWithUnreadable, which reports
    // it); entries that are not an int, float or string are dropped, with one log line for all
    // of them. Fails exactly when it logged.
    Status Load();

    // Changes made since the file was last read or written.
    [[nodiscard]] bool dirty() const noexcept { return dirty_; }
    // Where the file is kept, and its name.
    [[nodiscard]] FileFolder& folder() const noexcept { return *folder_; }
    [[nodiscard]] const std::string& fileName() const noexcept { return fileName_; }

private:
    // Stores a value and marks the store changed.
    void Put(std::string_view key, Value value);

    std::shared_ptr<FileFolder> folder_;
    std::string fileName_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    // The file could not be opened and is left as it is.
    bool held_ = false;
};

}  // namespace engine
