#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DataDirectory.h"

namespace engine {

// A folder kept in memory, for tests: the same name checks and limits as a folder on disk,
// what was written open to inspection, and writes that can be made to fail.
class MemoryFolder final : public FileFolder {
public:
    // While set, every write fails with this message and changes nothing.
    std::optional<std::string> failWrites;
    // Files of these names exist but cannot be opened, as on disk without read permission:
    // reading them fails as Unavailable.
    std::set<std::string, std::less<>> unopenable;

    // The text of a file, or nothing when it does not exist.
    [[nodiscard]] std::optional<std::string> Text(std::string_view name) const;
    // Number of writes that succeeded so far.
    [[nodiscard]] int writeCount() const noexcept { return writeCount_; }

protected:
    // The files of the map below.
    bool ExistsChecked(std::string_view name) override;
    Status ReadChecked(std::string_view name, std::string& text, std::size_t maxBytes) override;
    Status WriteChecked(std::string_view name, std::string_view text) override;
    Status RemoveChecked(std::string_view name) override;
    Status RenameChecked(std::string_view from, std::string_view to) override;
    std::vector<std::string> ListChecked() override;

private:
    std::map<std::string, std::string, std::less<>> files_;
    int writeCount_ = 0;
};

}  // namespace engine
