#include "engine/platform/FileCredentialStore.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "engine/core/Log.h"
#include "engine/fields/JsonText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
// Temporary files are ".credentials.json.<pid>.<n>.tmp" next to the file.
constexpr std::string_view kTemporaryPrefix = ".credentials.json.";
constexpr std::string_view kTemporarySuffix = ".tmp";

// Owns a file descriptor and closes it.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) noexcept : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }

    [[nodiscard]] int get() const noexcept { return fd_; }
    [[nodiscard]] bool valid() const noexcept { return fd_ >= 0; }
    // Closes now; false when closing reported an error (a write that did not reach the disk).
    bool Close() noexcept {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

Status Failure(std::string_view what, const fs::path& path, int error) {
    return Status::Error("cannot " + std::string(what) + " " + path.string() + ": " +
                         std::generic_category().message(error));
}

// Creates every missing folder on the way to `folder`, each with mode 0700 from the start.
Status MakeFolders(const fs::path& folder) {
    fs::path partial;
    for (const fs::path& component : folder) {
        partial /= component;
        if (partial == partial.root_path()) {
            continue;
        }
        if (::mkdir(partial.c_str(), kFolderMode) != 0 && errno != EEXIST) {
            return Failure("create the folder", partial, errno);
        }
    }
    return Status::Ok();
}

// Removes temporary files that a crash left between writing and renaming.
void SweepTemporaries(int folder) {
    const int copy = ::dup(folder);
    if (copy < 0) {
        return;
    }
    DIR* listing = ::fdopendir(copy);
    if (listing == nullptr) {
        ::close(copy);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(kTemporaryPrefix) && name.ends_with(kTemporarySuffix)) {
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::closedir(listing);
}

// Opens the folder (creating it when `create` is set) and makes sure only its owner, this
// user, can enter it; the first opening sweeps away what a crash left. Leaves `out` invalid
// when the folder is missing and was not created.
Status OpenFolder(const fs::path& folder, bool create, bool& swept, Descriptor& out) {
    if (folder.empty()) {
        return Status::Error(
            "no folder for the credential file: the environment names no data "
            "folder");
    }
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    Descriptor opened(::open(folder.c_str(), kFlags));
    if (!opened.valid() && errno == ENOENT) {
        if (!create) {
            return Status::Ok();
        }
        if (Status made = MakeFolders(folder); !made) {
            return made;
        }
        opened = Descriptor(::open(folder.c_str(), kFlags));
    }
    if (!opened.valid()) {
        return Failure("open the folder", folder, errno);
    }
    struct stat info {};
    if (::fstat(opened.get(), &info) != 0) {
        return Failure("inspect the folder", folder, errno);
    }
    if (info.st_uid != ::geteuid()) {
        return Status::Error("the credential folder " + folder.string() +
                             " belongs to another user");
    }
    if ((info.st_mode & 07777) != kFolderMode && ::fchmod(opened.get(), kFolderMode) != 0) {
        return Failure("restrict the folder", folder, errno);
    }
    if (!swept) {
        SweepTemporaries(opened.get());
        swept = true;
    }
    out = std::move(opened);
    return Status::Ok();
}

// Why loading failed, and whether the cause is the file's content (which a new file may
// replace) rather than the system refusing to read it.
struct LoadFailure {
    Status status = Status::Ok();
    bool badContent = false;
};

LoadFailure BadContent(const fs::path& file, std::string_view problem) {
    return {Status::Error("the credential file " + file.string() + " " + std::string(problem)),
            true};
}

// Reads the file into `secrets` (an object of name to text); a missing file holds nothing.
LoadFailure LoadSecrets(int folder, const fs::path& file, Json& secrets) {
    secrets = Json::object();
    const std::string name(FileCredentialStore::kFileName);
    Descriptor fd(::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd.valid()) {
        const int error = errno;
        if (error == ENOENT) {
            return {};
        }
        if (error == ELOOP) {
            return BadContent(file, "is a symbolic link, which the store does not follow");
        }
        return {Failure("open", file, error), false};
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return {Failure("inspect", file, errno), false};
    }
    if (!S_ISREG(info.st_mode)) {
        return {Status::Error("the credential file " + file.string() + " is not a regular file"),
                false};
    }
    if (info.st_uid != ::geteuid()) {
        return {Status::Error("the credential file " + file.string() + " belongs to another user"),
                false};
    }
    if ((info.st_mode & 07777) != kFileMode && ::fchmod(fd.get(), kFileMode) != 0) {
        return {Failure("restrict", file, errno), false};
    }
    std::string text;
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {Failure("read", file, errno), false};
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > FileCredentialStore::kMaxFileBytes) {
            return BadContent(
                file,
                "is larger than " + std::to_string(FileCredentialStore::kMaxFileBytes) + " bytes");
        }
    }
    Json parsed;
    // The parser's own message quotes the text around the fault, which may be a secret.
    if (!ParseJson(text, parsed)) {
        return BadContent(file, "is not JSON");
    }
    if (!parsed.is_object()) {
        return BadContent(file, "does not hold a JSON object");
    }
    for (const auto& entry : parsed.items()) {
        if (!entry.value().is_string()) {
            return BadContent(file, "holds a value that is not text");
        }
    }
    secrets = std::move(parsed);
    return {};
}

// A temporary file next to the credential file, removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(int folder) : folder_(folder) {}
    ~TemporaryFile() {
        fd_.Close();
        if (!name_.empty() && !placed_) {
            ::unlinkat(folder_, name_.c_str(), 0);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates the file with mode 0600 from the start; returns errno on failure, else 0.
    int Create() {
        static std::atomic<unsigned> counter{0};
        int error = EEXIST;
        for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
            std::string name = std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "." +
                               std::to_string(counter.fetch_add(1)) + std::string(kTemporarySuffix);
            const int fd =
                ::openat(folder_, name.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kFileMode);
            error = fd < 0 ? errno : 0;
            if (fd >= 0) {
                fd_ = Descriptor(fd);
                name_ = std::move(name);
            }
        }
        return error;
    }

    [[nodiscard]] int fd() const noexcept { return fd_.get(); }
    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    // Closes the file; false when the close reported an error.
    bool Close() noexcept { return fd_.Close(); }
    // Marks the file as renamed into place, so it is no longer removed.
    void Placed() noexcept { placed_ = true; }

private:
    int folder_;
    Descriptor fd_;
    std::string name_;
    bool placed_ = false;
};

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Replaces the file with `secrets`: temporary file, flush, rename over, flush the folder.
Status SaveSecrets(int folder, const fs::path& folderPath, const fs::path& file,
                   const Json& secrets) {
    const std::string text = DumpCompact(secrets);
    if (text.size() > FileCredentialStore::kMaxFileBytes) {
        return Status::Error("the credential file would grow past " +
                             std::to_string(FileCredentialStore::kMaxFileBytes) + " bytes");
    }
    TemporaryFile temporary(folder);
    if (const int error = temporary.Create(); error != 0) {
        return Failure("create a temporary file in", folderPath, error);
    }
    // The umask may have narrowed the mode further; the file must be readable by its owner.
    if (::fchmod(temporary.fd(), kFileMode) != 0) {
        return Failure("restrict", folderPath / temporary.name(), errno);
    }
    if (!WriteAll(temporary.fd(), text)) {
        return Failure("write", folderPath / temporary.name(), errno);
    }
    if (::fsync(temporary.fd()) != 0) {
        return Failure("flush", folderPath / temporary.name(), errno);
    }
    if (!temporary.Close()) {
        return Failure("close", folderPath / temporary.name(), errno);
    }
    const std::string name(FileCredentialStore::kFileName);
    if (::renameat(folder, temporary.name().c_str(), folder, name.c_str()) != 0) {
        return Failure("replace", file, errno);
    }
    temporary.Placed();
    if (::fsync(folder) != 0) {
        return Failure("flush the folder", folderPath, errno);
    }
    return Status::Ok();
}

}  // namespace

FileCredentialStore::FileCredentialStore(fs::path folder) : folder_(std::move(folder)) {}

fs::path FileCredentialStore::file() const {
    return folder_ / kFileName;
}

Status FileCredentialStore::Store(std::string_view name, std::string_view value) {
    if (Status checked = CheckCredential(name, value); !checked) {
        return checked;
    }
    Descriptor folder;
    if (Status opened = OpenFolder(folder_, /*create=*/true, swept_, folder); !opened) {
        return opened;
    }
    Json secrets;
    if (LoadFailure failure = LoadSecrets(folder.get(), file(), secrets); !failure.status) {
        if (!failure.badContent) {
            return std::move(failure.status);
        }
        log::Warning("Credentials: {}; replacing it", failure.status.message());
        secrets = Json::object();
    }
    secrets[std::string(name)] = std::string(value);
    return SaveSecrets(folder.get(), folder_, file(), secrets);
}

CredentialRead FileCredentialStore::Read(std::string_view name) const {
    CredentialRead result;
    if (Status checked = CheckCredentialName(name); !checked) {
        result.status = std::move(checked);
        return result;
    }
    Descriptor folder;
    if (Status opened = OpenFolder(folder_, /*create=*/false, swept_, folder); !opened) {
        result.status = std::move(opened);
        return result;
    }
    if (!folder.valid()) {
        return result;
    }
    Json secrets;
    if (LoadFailure failure = LoadSecrets(folder.get(), file(), secrets); !failure.status) {
        result.status = std::move(failure.status);
        return result;
    }
    if (const auto found = secrets.find(std::string(name)); found != secrets.end()) {
        result.value = found->get<std::string>();
    }
    return result;
}

Status FileCredentialStore::Delete(std::string_view name) {
    if (Status checked = CheckCredentialName(name); !checked) {
        return checked;
    }
    Descriptor folder;
    if (Status opened = OpenFolder(folder_, /*create=*/false, swept_, folder); !opened) {
        return opened;
    }
    if (!folder.valid()) {
        return Status::Ok();
    }
    Json secrets;
    if (LoadFailure failure = LoadSecrets(folder.get(), file(), secrets); !failure.status) {
        return std::move(failure.status);
    }
    if (secrets.erase(std::string(name)) == 0) {
        return Status::Ok();
    }
    return SaveSecrets(folder.get(), folder_, file(), secrets);
}

}  // namespace engine
