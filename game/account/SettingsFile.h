#pragma once

#include <filesystem>
#include <string>

#include "engine/fields/JsonFields.h"
#include "engine/fields/Status.h"
#include "engine/platform/DataDirectoryPaths.h"

namespace account {

// Settings files are small JSON records in the settings folder.
inline constexpr std::size_t kMaxSettingsBytes = 64u * 1024u;

// Reads the record in `file` into `out`; a missing file (or no folder) leaves `out` as it is.
// Fails on a file that cannot be read or is not such a record.
engine::Status ReadSettingsText(const std::filesystem::path& file, std::string& text, bool& found);

template <class Record>
engine::Status ReadSettingsFile(const std::filesystem::path& file, Record& out) {
    std::string text;
    bool found = false;
    if (engine::Status read = ReadSettingsText(file, text, found); !read.ok() || !found) {
        return read;
    }
    engine::JsonLimits limits;
    limits.maxBytes = kMaxSettingsBytes;
    if (engine::Status parsed = engine::FromJson(text, out, limits); !parsed.ok()) {
        return engine::Status::Error(file.string() + ": " + parsed.message());
    }
    return engine::Status::Ok();
}

// Sets `field` from the environment variable `name` when it is set and not empty.
void OverrideFromEnvironment(const engine::EnvironmentLookup& lookup, const char* name,
                             std::string& field);

}  // namespace account
