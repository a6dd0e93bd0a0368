#pragma once

#include <filesystem>
#include <string>

// Temporary data and settings folders, removed with everything in them when the run is over.
class TemporaryDataFolder {
public:
    TemporaryDataFolder() = default;
    ~TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    // Points the data folder, and the settings folder that holds the preferences, at new
    // temporary ones unless the caller chose them.
    bool Use(std::string& error);

private:
    bool UseFor(const char* variable, const char* name, std::string& error);

    std::filesystem::path folder_;
};
