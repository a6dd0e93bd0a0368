/*
 * Reads, writes, appends to, renames and tidies files through POSIX calls, reporting most failures
 * as a Status with path and cause. WriteFileAtomically fills a temporary file, flushes it, renames
 * it over the target and then flushes the folder, so a reader finds either the old content or the
 * new. A temporary file left by an interrupted write is recognised by IsTemporaryName and deleted
 * by RemoveStaleTemporaries. Descriptor closes open files on the error paths.
 */
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Random part of a temporary name; mkostemps replaces it.
constexpr std::string_view kRandomPart = ".XXXXXX";
constexpr std::size_t kReadChunk = 64u * 1024u;

std::string ErrorText(int error) {
    return std::system_category().message(error);
}

Status Failure(std::string_view what, const fs::path& path, int error,
               Status::Kind kind = Status::Kind::Refused) {
    return Status::Error(std::string(what) + " " + path.string() + ": " + ErrorText(error), kind);
}

// Closes a descriptor when it goes out of scope, unless released first.
class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const noexcept { return fd_; }
    // Hands the descriptor over without closing it.
    [[nodiscard]] int Release() noexcept { return std::exchange(fd_, -1); }
    // Closes now and reports the result: close can report a failed delayed write.
    [[nodiscard]] int Close() noexcept {
        // fd_ is cleared even if close fails: Linux frees the number anyway, and a second close
        // could hit a file opened since.
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// False leaves the cause in errno for the caller. A partial write moves `next` on: 10 bytes with 4
// written leaves 6 for the next round.
bool WriteAll(int fd, std::string_view text) {
    const char* next = text.data();
    std::size_t remaining = text.size();
    while (remaining > 0) {
        const ssize_t written = ::write(fd, next, remaining);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        next += written;
        remaining -= static_cast<std::size_t>(written);
    }
    return true;
}

int FsyncRetrying(int fd) {
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Makes a rename inside `folder` durable. File systems that cannot flush a folder (EINVAL)
// keep their renames by other means, so that is not a failure.
Status SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return Failure("cannot open folder", folder, errno);
    }
    Descriptor descriptor(fd);
    if (FsyncRetrying(fd) != 0 && errno != EINVAL) {
        return Failure("cannot flush folder", folder, errno);
    }
    return Status::Ok();
}

}  // namespace

bool IsTemporaryName(std::string_view name) noexcept {
    // Strictly longer, so at least one character stands between prefix and suffix and the two
    // cannot overlap.
    return name.size() > kTemporaryPrefix.size() + kTemporarySuffix.size() &&
           name.starts_with(kTemporaryPrefix) && name.ends_with(kTemporarySuffix);
}

Status WriteFileAtomically(const fs::path& folder, std::string_view name, std::string_view text) {
    const fs::path target = folder / name;
    // mkostemps writes the chosen name into this string, which later calls use. Its place in the
    // target's own folder matters: rename cannot cross file systems.
    std::string temporary = (folder / (std::string(kTemporaryPrefix) + std::string(name) +
                                       std::string(kRandomPart) + std::string(kTemporarySuffix)))
                                .string();
    // Created 0600, so the content is never readable by others, not even for a moment.
    const int fd =
        ::mkostemps(temporary.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
    if (fd < 0) {
        return Failure("cannot create a temporary file for", target, errno);
    }
    Descriptor descriptor(fd);
    // Takes the error as an argument because unlink may change errno.
    const auto abandon = [&](std::string_view what, int error) {
        ::unlink(temporary.c_str());
        return Failure(what, target, error);
    };
    if (!WriteAll(fd, text)) {
        return abandon("cannot write", errno);
    }
    // Flushed before the rename; otherwise a power loss could leave the target's name on
    // incomplete content.
    if (FsyncRetrying(fd) != 0) {
        return abandon("cannot flush", errno);
    }
    if (descriptor.Close() != 0) {
        return abandon("cannot finish writing", errno);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return abandon("cannot replace", errno);
    }
    // The target is already replaced here, so an error now means only that the rename may not
    // survive a power loss.
    return SyncFolder(folder);
}

Status ReadFileBounded(const fs::path& path, std::string& out, std::size_t maxBytes) {
    // Each failure path leaves `out` empty, so a caller cannot mistake part of a file for the
    // whole.
    out.clear();
    // Non-blocking, so that a pipe placed under the name cannot stall the frame in open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // A file that cannot be opened or read holds something unknown: Unavailable.
    constexpr Status::Kind unavailable = Status::Kind::Unavailable;
    if (fd < 0) {
        return Failure("cannot open", path, errno, unavailable);
    }
    Descriptor descriptor(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Failure("cannot inspect", path, errno, unavailable);
    }
    if (!S_ISREG(info.st_mode)) {
        return Status::Error(path.string() + " is not a regular file", unavailable);
    }
    const auto tooLarge = [&] {
        out.clear();
        return Status::Error(path.string() + " is larger than the limit of " +
                             std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return tooLarge();
    }
    out.reserve(static_cast<std::size_t>(info.st_size));
    // The file may grow while it is read; reading stops one byte past the limit.
    std::vector<char> chunk(kReadChunk);
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved first, since clearing and building the message could change errno.
            const int error = errno;
            out.clear();
            return Failure("cannot read", path, error, unavailable);
        }
        if (got == 0) {
            return Status::Ok();
        }
        out.append(chunk.data(), static_cast<std::size_t>(got));
        // Repeats the size check on what was really read; exactly maxBytes is accepted, and `out`
        // exceeds the limit by at most one chunk.
        if (out.size() > maxBytes) {
            return tooLarge();
        }
    }
}

Status CreatePrivateFolders(const fs::path& folder) {
    fs::path partial;
    // For "/a/b" the parts make "/", "/a" and "/a/b" in turn. Folders that exist are passed over
    // with their mode unchanged.
    for (const fs::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            return Failure("cannot create folder", partial, errno);
        }
    }
    std::error_code error;
    // mkdir gives EEXIST for a plain file too, so the result is checked. An empty path makes
    // nothing above and fails here.
    if (!fs::is_directory(folder, error)) {
        return Status::Error(folder.string() + " exists and is not a folder");
    }
    return Status::Ok();
}

// On Ok the caller owns `fd` and must close it; after an error it must not be used. The open is
// non-blocking, so a pipe with no reader fails at once instead of waiting.
Status OpenPrivateAppend(const fs::path& path, int& fd) {
    fd = ::open(path.c_str(),
                O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK,
                S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return Failure("cannot open", path, errno);
    }
    Descriptor descriptor(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Failure("cannot inspect", path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return Status::Error(path.string() + " is not a regular file");
    }
    // A file made earlier with a wider mode is narrowed to the user's alone.
    if ((info.st_mode & 07777) != (S_IRUSR | S_IWUSR) && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        return Failure("cannot restrict", path, errno);
    }
    // Without the release the destructor would close the descriptor being returned.
    fd = descriptor.Release();
    return Status::Ok();
}

Status RenameWithoutReplacing(const fs::path& folder, std::string_view from, std::string_view to) {
    const fs::path source = folder / from;
    const fs::path target = folder / to;
    // The kernel checks for `target` and renames in one step, so a file that appears meanwhile is
    // not overwritten; an existing target fails with EEXIST.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        return Failure("cannot rename " + source.string() + " to", target, errno);
    }
    return SyncFolder(folder);
}

// Gives the names of the folder's entries in the system's order, subfolders included. Errors are
// not reported: a missing folder gives an empty list.
std::vector<std::string> ListFiles(const fs::path& folder) {
    std::error_code error;
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    return names;
}

// Call it only while no WriteFileAtomically runs in the folder, as a temporary file still being
// filled matches too.
std::size_t RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code error;
    // Collected first and removed afterwards, so the walk is not disturbed by its own deletions.
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // The entry's own type: a link named like a temporary file is not followed.
        if (IsTemporaryName(it->path().filename().string()) &&
            it->symlink_status(error).type() == fs::file_type::regular) {
            leftovers.push_back(it->path());
        }
    }
    std::size_t removed = 0;
    for (const fs::path& leftover : leftovers) {
        if (fs::remove(leftover, error)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine
