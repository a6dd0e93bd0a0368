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
#include <vector>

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
// anything that is not a regular file (a folder, a pipe, a device); `out` is then empty. A
// file that cannot be opened or read, or is not a regular file, fails as Unavailable.
Status ReadFileBounded(const std::filesystem::path& path, std::string& out,
                       std::size_t maxBytes = kDefaultReadLimit);

// Creates `folder` and its missing parents, each one it creates readable by the user only
// (0700). Folders that exist keep their permissions.
Status CreatePrivateFolders(const std::filesystem::path& folder);

// Opens `path` for appending, creating it readable and writable by the user only (0600). A
// link under that name is not followed, anything but a regular file is refused, and a file
// with a wider mode is narrowed to 0600. On success `fd` is the open descriptor (the caller
// closes it).
Status OpenPrivateAppend(const std::filesystem::path& path, int& fd);

// Renames `folder`/`from` to `folder`/`to` in one step, and fails rather than replace a file
// that is already called `to`. The rename is flushed to disk like a replacement.
Status RenameWithoutReplacing(const std::filesystem::path& folder, std::string_view from,
                              std::string_view to);

// Names of the entries directly in `folder`, in no particular order; none when it cannot be
// listed.
[[nodiscard]] std::vector<std::string> ListFiles(const std::filesystem::path& folder);

// Deletes the temporary files that runs which died mid-write left directly in `folder`;
// returns how many it deleted. A folder that cannot be listed deletes nothing.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine
