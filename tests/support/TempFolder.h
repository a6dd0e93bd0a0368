#pragma once

#include <filesystem>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with everything in it when the
// guard goes.
class TempFolder {
public:
    // `prefix` names the folder ("bramo-files" gives /tmp/bramo-files-XXXXXX).
    explicit TempFolder(std::string_view prefix = "bramo-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};
