/*
 * Points environment variables that are not yet set at subfolders of one temporary folder, made on
 * first need and deleted by the destructor.
 */
#include "TemporaryDataFolder.h"

#include <cstdlib>
#include <system_error>

TemporaryDataFolder::~TemporaryDataFolder() {
    if (!folder_.empty()) {
        std::error_code ignored;
        // The error_code form reports a failed removal without throwing from the destructor.
        std::filesystem::remove_all(folder_, ignored);
    }
}

bool TemporaryDataFolder::Use(std::string& error) {
    return UseFor("BRAMO_DATA_DIR", "data", error) && UseFor("BRAMO_CONFIG_DIR", "settings", error);
}

bool TemporaryDataFolder::UseFor(const char* variable, const char* name, std::string& error) {
    if (std::getenv(variable) != nullptr) {
        return true;
    }
    if (folder_.empty()) {
        char folder[] = "/tmp/bramo-screenshot-XXXXXX";
        // mkdtemp replaces the X's in place, so the name must be a writable array.
        if (mkdtemp(folder) == nullptr) {
            error = "no temporary data folder could be made";
            return false;
        }
        folder_ = folder;
    }
    const std::filesystem::path chosen = folder_ / name;
    setenv(variable, chosen.c_str(), 1);
    return true;
}
