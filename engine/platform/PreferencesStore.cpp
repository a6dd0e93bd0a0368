/*
 * Holds preferences as typed values in a map and keeps them in a file as one JSON object. Load
 * runs on construction and leaves the map empty if the file cannot be used. Getters and setters
 * touch memory only; changes set dirty_, without which Save writes nothing. held_ marks a file
 * that could not be opened, which Save refuses to overwrite while it exists.
 */
#include "engine/platform/PreferencesStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/fields/JsonText.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/platform/UnreadableFile.h"

namespace engine {
namespace {

// The value of one stored entry, or nothing for an entry of a type the store does not keep.
// A float beyond the float range is brought to the largest float of its sign, with a warning.
std::optional<PreferenceStore::Value> Decode(std::string_view key, const Json& json) {
    // Unsigned numbers come first because is_number_integer accepts them too. Comparing them as
    // 64-bit unsigned keeps large ones out: 3000000000 exceeds 2147483647 and is dropped, while
    // 18446744073709551615 cast to a signed type would become -1 and pass as an int.
    if (json.is_number_unsigned()) {
        const auto raw = json.get<std::uint64_t>();
        if (raw > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(raw);
    }
    if (json.is_number_integer()) {
        const auto raw = json.get<std::int64_t>();
        if (!std::in_range<int>(raw)) {
            return std::nullopt;
        }
        return static_cast<int>(raw);
    }
    if (json.is_number_float()) {
        float value = 0.0f;
        if (!NarrowToFloat(json.get<double>(), value)) {
            log::Warning(
                "Preference \"{}\" holds a number beyond the float range; it is kept as {}", key,
                value);
        }
        return value;
    }
    if (json.is_string()) {
        return json.get<std::string>();
    }
    return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(std::shared_ptr<FileFolder> folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {
    // The result is ignored because the store is usable either way, empty or with the entries that
    // could be decoded.
    static_cast<void>(Load());
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::make_unique<PreferenceStore>(std::make_shared<MemoryFolder>());
}

// Types are not converted: a key stored as a float gives the default here, just as a missing key
// does. The other getters follow the same rule, so after SetInt("a", 1), GetFloat("a", 2.0f)
// returns 2.0.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    const int* value = found != values_.end() ? std::get_if<int>(&found->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = values_.find(key);
    const float* value = found != values_.end() ? std::get_if<float>(&found->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    const std::string* value =
        found != values_.end() ? std::get_if<std::string>(&found->second) : nullptr;
    return value != nullptr ? *value : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
        dirty_ = true;
    }
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // Set even if the map was already empty, so the next Save does not skip the write.
    dirty_ = true;
}

// Values of different types compare unequal, so SetFloat with 1.0f over a stored int 1 replaces it
// and changes the key's type. NaN is unequal even to itself and marks the store dirty each time.
void PreferenceStore::Put(std::string_view key, Value value) {
    if (const auto found = values_.find(key); found != values_.end()) {
        // The same value again leaves nothing to write (the game sets some keys at every start).
        if (found->second == value) {
            return;
        }
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

Status PreferenceStore::Save() {
    if (!dirty_) {
        return Status::Ok();
    }
    // Returning here leaves dirty_ set, so the changes stay pending and a later Save can write
    // them once the file is gone.
    if (held_ && folder_->Exists(fileName_)) {
        return Status::Error(fileName_ + " could not be opened and is not written over");
    }
    held_ = false;
    Json object = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            object[key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            if (!std::isfinite(*real)) {
                // JSON has no infinity or NaN; the key would come back as something else.
                log::Warning("Preference \"{}\" holds a float that is not finite; not saved", key);
                // The key keeps its value in memory but is absent from the written file, so the
                // next load does not find it.
                continue;
            }
            object[key] = ShortestFloat(*real);
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    if (Status written = folder_->Write(fileName_, DumpCompact(object)); !written.ok()) {
        return written;
    }
    dirty_ = false;
    return Status::Ok();
}

Status PreferenceStore::Load() {
    values_.clear();
    dirty_ = false;
    if (!folder_->Exists(fileName_)) {
        return Status::Ok();
    }
    held_ = false;
    // A file that cannot be used is set aside (or, when it cannot be opened, held and never
    // written over); the store starts empty.
    const auto useDefaults = [&](const Status& why) {
        values_.clear();
        held_ = DealWithUnreadable(*folder_, fileName_, "settings", why) == UnreadableOutcome::Held;
        return why;
    };
    std::string text;
    if (Status read = folder_->Read(fileName_, text); !read.ok()) {
        return useDefaults(read);
    }
    Json object;
    if (Status parsed = ParseJson(text, object); !parsed.ok()) {
        return useDefaults(parsed);
    }
    if (!object.is_object()) {
        return useDefaults(Status::Error("not a JSON object"));
    }
    // Entries are decoded one by one, so a bad one does not cost the rest: from {"a":1,"b":true},
    // a is kept, b is dropped, and an error is returned with the store still filled. dirty_ stays
    // false, so the file keeps b until a change is saved.
    std::size_t dropped = 0;
    for (const auto& [key, json] : object.items()) {
        if (std::optional<Value> value = Decode(key, json)) {
            values_.insert_or_assign(key, std::move(*value));
        } else {
            ++dropped;
        }
    }
    if (dropped > 0) {
        log::Warning("Preferences in {}: dropped {} entries that are not an int, float or string",
                     fileName_, dropped);
        return Status::Error(std::to_string(dropped) + " entries of other types dropped");
    }
    return Status::Ok();
}

}  // namespace engine
