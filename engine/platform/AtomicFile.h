#pragma once

// Whole files on disk: replaced so that a crash leaves the old or the new content and never
// a mixture, and read within a size limit.
//
// A replacement is written to a temporary file in the target's own folder (rename only
// replaces atomically within one file system), flushed to disk, renamed over the target, and
// then the folder itself is flushed so that the rename survives a power cut. A run that dies
// part way leaves a temporary file behind; its name marks it, and RemoveStaleTemporaries
// clears such leftovers at the next start.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/fields/JsonText.h"
#include "engine/fields/Status.h"

namespace engine {

// Temporary files are named prefix + target name + a random part + suffix.
inline constexpr std::string_view kTemporaryPrefix = ".bramo-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";

// Largest file read unless the caller says otherwise: the JSON reader's document limit.
inline constexpr std::size_t kDefaultReadLimit = JsonLimits{}.maxBytes;

// Whether a file name has the form of one of our temporary files.
[[nodiscard]] bool IsTemporaryName(std::string_view name) noexcept;

// Replaces `folder`/`name` with `text` (the file is created when absent, readable and
// writable by the user only). On failure the old file is untouched and no temporary file
// is left behind. The folder must exist.
Status WriteFileAtomically(const std::filesystem::path& folder, std::string_view name,
                           std::string_view text);

// Reads the whole of a regular file into `out`. Refuses files larger than `maxBytes`, and
// anything that is not a regular file (a folder, a pipe, a device); `out` is then empty.
Status ReadFileBounded(const std::filesystem::path& path, std::string& out,
                       std::size_t maxBytes = kDefaultReadLimit);

// Deletes the temporary files that runs which died mid-write left directly in `folder`;
// returns how many it deleted. A folder that cannot be listed deletes nothing.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine
