// The credential file: whatever it holds, reading never crashes and never hands out a
// secret it did not find as text, and storing a secret afterwards always works.

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "FuzzTarget.h"
#include "engine/platform/FileCredentialStore.h"

namespace {

// One private folder for the whole run, removed when the run ends.
class RunFolder {
public:
    RunFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bramo-fuzz-XXXXXX");
        fuzz::Require(::mkdtemp(pattern.data()) != nullptr, "a temporary folder");
        path_ = pattern;
    }
    ~RunFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& Folder() {
    static const RunFolder folder;
    return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    engine::FileCredentialStore store(Folder());
    {
        std::ofstream out(store.file(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ::chmod(store.file().c_str(), S_IRUSR | S_IWUSR);
    static_cast<void>(store.Read("accessCode"));
    fuzz::Require(store.Store("accessCode", "fuzz-secret").ok(), "a secret can always be stored");
    const engine::CredentialRead read = store.Read("accessCode");
    fuzz::Require(read.status.ok() && read.value == "fuzz-secret", "the stored secret reads back");
    return 0;
}
