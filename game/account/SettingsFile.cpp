/*
 * Loads a settings file as raw text and lets environment variables replace single string fields.
 */
#include "game/account/SettingsFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace account {

engine::Status ReadSettingsText(const std::filesystem::path& file, std::string& text, bool& found) {
    std::error_code error;
    // A bare file name has no parent path and counts as not found, so without a settings folder
    // nothing is read from the working directory.
    found = !file.parent_path().empty() && std::filesystem::exists(file, error);
    if (!found) return engine::Status::Ok();
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Catches a file that exists but could not be opened.
    if (!in.good() && !in.eof()) return engine::Status::Error("cannot read " + file.string());
    return engine::Status::Ok();
}

void OverrideFromEnvironment(const engine::EnvironmentLookup& lookup, const char* name,
                             std::string& field) {
    if (const char* value = lookup(name); value != nullptr && *value != '\0') field = value;
}

}  // namespace account
