#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields/Status.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

// Longest file name a folder accepts; leaves room for the temporary name built from it.
inline constexpr std::size_t kMaxFileNameLength = 200;

// Refuses what is not a plain file name inside one folder: empty, "." or "..", anything with
// a path separator (so absolute paths too) or a NUL, names longer than kMaxFileNameLength,
// and names of the temporary files that atomic writes use.
[[nodiscard]] Status CheckFileName(std::string_view name);

// A folder of whole files addressed by name: the game's data folder, its settings folder, or
// a stand-in for tests. Every call checks the name first (CheckFileName) and fails on a name
// it refuses; nothing throws.
class FileFolder {
public:
    virtual ~FileFolder() = default;

    // Whether a file of that name exists; false for a refused name.
    [[nodiscard]] bool Exists(std::string_view name);
    // Reads the whole file into `text`. Fails (leaving `text` empty) for a missing file, a
    // refused name, or a file larger than `maxBytes`.
    Status Read(std::string_view name, std::string& text, std::size_t maxBytes = kDefaultReadLimit);
    // Replaces the file with `text` in one step: whatever happens, the file then holds either
    // its old text or the new one.
    Status Write(std::string_view name, std::string_view text);
    // Deletes the file; an absent file is not a failure.
    Status Remove(std::string_view name);
    // Renames the file in one step; fails when `to` already exists.
    Status Rename(std::string_view from, std::string_view to);
    // Names of the files in the folder, sorted.
    [[nodiscard]] std::vector<std::string> List();

protected:
    // The implementations; they receive names that passed CheckFileName.
    [[nodiscard]] virtual bool ExistsChecked(std::string_view name) = 0;
    virtual Status ReadChecked(std::string_view name, std::string& text, std::size_t maxBytes) = 0;
    virtual Status WriteChecked(std::string_view name, std::string_view text) = 0;
    virtual Status RemoveChecked(std::string_view name) = 0;
    virtual Status RenameChecked(std::string_view from, std::string_view to) = 0;
    [[nodiscard]] virtual std::vector<std::string> ListChecked() = 0;
};

// A folder on disk. On first use it creates itself (and missing parents) readable by the user
// only (0700) and removes the temporary files that interrupted writes left in it. A folder
// that already exists keeps its permissions. Writes go through WriteFileAtomically.
class DataDirectory final : public FileFolder {
public:
    explicit DataDirectory(std::filesystem::path root);

    // The folder on disk.
    [[nodiscard]] const std::filesystem::path& root() const noexcept { return root_; }

    // Creates the folder if needed and removes leftovers of interrupted writes. Runs by itself
    // on first use; until it has succeeded, every use tries again.
    Status Prepare();
    // Removes leftovers of interrupted writes now; returns how many it removed.
    std::size_t RemoveStaleTemporaries();

protected:
    // The files under root().
    bool ExistsChecked(std::string_view name) override;
    Status ReadChecked(std::string_view name, std::string& text, std::size_t maxBytes) override;
    Status WriteChecked(std::string_view name, std::string_view text) override;
    Status RemoveChecked(std::string_view name) override;
    Status RenameChecked(std::string_view from, std::string_view to) override;
    std::vector<std::string> ListChecked() override;

private:
    Status EnsurePrepared();

    std::filesystem::path root_;
    bool prepared_ = false;
};

}  // namespace engine
