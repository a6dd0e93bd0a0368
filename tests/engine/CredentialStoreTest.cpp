/*
 * Tests credential stores against real files, environment variables, sockets and a D-Bus session.
 * One parameterised suite puts the same cases to three backends through the common store
 * interface, while smaller suites cover what is particular to one backend, the fallback between
 * them and the bus probe. Secret Service cases skip themselves unless an environment variable
 * marks the private session. One driver test creates that session: it builds a separate
 * environment, starts this same executable under dbus-run-session with a filter, then reads the
 * child's JSON report and raises the child's failures as its own.
 */
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/fields/JsonText.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FileCredentialStore.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "engine/platform/secret/DesktopCredentialStore.h"
#include "engine/platform/secret/SecretServiceCredentialStore.h"
#include "engine/platform/secret/SecretServiceProbe.h"

// Sections: fixtures; the contract every store keeps (memory, file, Secret Service); the file
// store; choosing a store; looking for a Secret Service; the Secret Service in a private
// D-Bus session, which this program starts by running itself again inside one.

extern char** environ;

namespace engine::credential_store_test {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

// Set in the environment of the private D-Bus session that runs the Secret Service tests.
constexpr const char* kSessionVariable = "BRAMO_CREDENTIAL_TEST_SESSION";
// The tests that run inside that session.
constexpr const char* kSessionFilter = "*/SecretService:CredentialSecretService.*";

// The variable's presence is what counts, so an empty value also answers true. SessionEnvironment
// sets it for the child; the driver test checks it so a session does not start another one inside
// itself.
bool InPrivateSession() {
    return std::getenv(kSessionVariable) != nullptr;
}

// --- Fixtures -------------------------------------------------------------------------------

// Sets the process umask while it lives; a mask of 0 shows any file or folder created
// without an explicit restrictive mode as readable by everyone.
class ScopedUmask {
public:
    // umask() returns the mask it replaces, which is how the old one is kept without a separate
    // query. The mask belongs to the whole process, so other threads creating files meanwhile are
    // affected too.
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

// Sets (or, with nullopt, removes) environment variables while it lives.
class ScopedEnvironment {
public:
    // Each old value is copied into a string before Apply runs, because setenv and unsetenv may
    // invalidate the pointer getenv returned.
    explicit ScopedEnvironment(std::map<std::string, std::optional<std::string>> changes) {
        for (const auto& [name, value] : changes) {
            const char* old = std::getenv(name.c_str());
            saved_.emplace(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            Apply(name, value);
        }
    }
    ~ScopedEnvironment() {
        // A variable that was unset before was saved as nullopt, so Apply removes it again instead
        // of leaving it set to an empty string.
        for (const auto& [name, value] : saved_) {
            Apply(name, value);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

// A Unix socket that takes connections and never answers them.
class SilentSocket {
public:
    // Nothing here calls accept: the kernel completes connections into the listen backlog, so a
    // client connects successfully and then waits for a reply that does not come. That tells a
    // silent bus apart from a missing one.
    explicit SilentSocket(const fs::path& path)
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        // Zeroing the whole address lets strncpy, limited to one byte less than the array, leave a
        // terminated path. The path must fit in that space, or the socket would be bound under a
        // shortened name.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (fd_ < 0 ||
            ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd_, 8) != 0) {
            // A non-fatal failure is used because GoogleTest's fatal assertions return from the
            // function and cannot be used in a constructor.
            ADD_FAILURE() << "cannot listen on " << path << ": " << std::strerror(errno);
        }
    }
    ~SilentSocket() {
        // Closing the descriptor does not remove the socket's entry from its folder; the path
        // stays behind until the folder is deleted.
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

private:
    int fd_;
};

// lstat judges a symbolic link itself rather than its target. The mask drops the file type but
// keeps the setuid, setgid and sticky bits, so comparing with 0600 also fails when one of those is
// set. A failed lstat is reported and gives 0.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A file that cannot be opened gives an empty string, the same as an empty file. A caller that
// must tell them apart checks for existence first, as ReadReport does.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWhole(const fs::path& path, std::string_view text, mode_t mode) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the mode changes. Setting the mode afterwards makes it exact whatever the umask is.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    fs::permissions(path, static_cast<fs::perms>(mode));
}

// Names of the entries directly inside `folder`.
std::vector<std::string> EntriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    // Hidden names are listed too, so a leftover temporary file starting with a dot shows up. The
    // iteration order is unspecified; the callers expect a single entry, and a test expecting
    // several would need a matcher that ignores order.
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Every regular file under `folder` whose content holds `needle`.
std::vector<fs::path> FilesHolding(const fs::path& folder, std::string_view needle) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // is_regular_file follows links, so a link to a matching file is listed as well, while
        // folders and sockets are passed over before ReadWhole would open them.
        if (entry.is_regular_file() && ReadWhole(entry.path()).find(needle) != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Passes when `status` is ok; a failure shows the store's reason.
::testing::AssertionResult Succeeded(const Status& status) {
    if (status.ok()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << status.message();
}

// Looks at every captured message, not just warnings. The secret must not be empty: an empty
// string is contained in any message, so the check would fail as soon as anything was logged.
void ExpectNotLogged(const LogCapture& logs, std::string_view secret) {
    for (const std::string& message : logs.Messages()) {
        EXPECT_THAT(message, Not(HasSubstr(std::string(secret))));
    }
}

// --- Every store keeps the same contract ----------------------------------------------------

enum class Kind { Memory, File, SecretService };

// Names the contract uses; each test starts with none of them stored (the keyring is shared
// by every test of the private session).
const std::vector<std::string> kNames = {"accessCode", "RegistrationAccessCode", "accessCode2"};

// Runs each contract case against the backend that GetParam names. The cases use the
// CredentialStore interface alone, so another backend joins by gaining a Kind, a branch in Open, a
// value in the instantiation and a name there.
class CredentialContract : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::SecretService) {
            // Skipping in SetUp also keeps the test body from running, so store_ may stay null
            // here.
            if (!InPrivateSession()) {
                GTEST_SKIP() << "runs inside the private D-Bus session that "
                                "CredentialPrivateSession.RunsTheSecretServiceTests starts";
            }
            // Probing first turns a service that does not answer into one clear failure with its
            // reason, before a store is opened and the deletions below would fail.
            const Status probed = ProbeSecretService(SessionBusAddress(), 10s);
            ASSERT_TRUE(probed.ok()) << probed.message();
        }
        store_ = Open();
        // This relies on deleting an absent name being a success, which NamesAreKeptApart checks
        // as part of the contract.
        for (const std::string& name : kNames) {
            ASSERT_TRUE(Succeeded(store_->Delete(name)));
        }
    }

    // A store over the same secrets as `store_` (a new, empty one for memory).
    [[nodiscard]] std::unique_ptr<CredentialStore> Open() const {
        // There is no default branch, so a compiler that checks enum switches can point out a Kind
        // that was added but not handled; the return after the switch covers values outside the
        // enum.
        switch (GetParam()) {
            case Kind::Memory:
                return std::make_unique<MemoryCredentialStore>();
            case Kind::File:
                return std::make_unique<FileCredentialStore>(folder_.path() / "bramo");
            case Kind::SecretService:
                return std::make_unique<SecretServiceCredentialStore>();
        }
        return nullptr;
    }

    // The fatal assertions end this helper, not the calling test. They are needed before the
    // dereference, since reading an empty optional is undefined. Has is checked as well so that it
    // cannot disagree with Read.
    void ExpectStored(std::string_view name, const std::string& value) const {
        const CredentialRead read = store_->Read(name);
        ASSERT_TRUE(read.status.ok()) << read.status.message();
        ASSERT_TRUE(read.value.has_value()) << name;
        EXPECT_EQ(*read.value, value);
        EXPECT_TRUE(store_->Has(name));
    }

    // Absence is a successful read without a value, which keeps "nothing stored" apart from "the
    // store could not be read". A backend that reported a missing name as an error would fail
    // here.
    void ExpectAbsent(std::string_view name) const {
        const CredentialRead read = store_->Read(name);
        EXPECT_TRUE(read.status.ok()) << read.status.message();
        EXPECT_FALSE(read.value.has_value()) << name;
        EXPECT_FALSE(store_->Has(name));
    }

    // The log capture is constructed before SetUp runs, so messages from opening and clearing the
    // store are checked too. Members are destroyed in reverse order, so the store goes before the
    // folder it works in.
    LogCapture logs_;
    TempFolder folder_;
    std::unique_ptr<CredentialStore> store_;
};

TEST_P(CredentialContract, KeepsEachSecretExactly) {
    // The string with the zero byte needs its explicit length: 4 letters, the zero and 6 more
    // letters make 11, where a plain literal would end after "zero". The last value is exactly as
    // long as the limit allows, the largest that must be accepted.
    const std::vector<std::string> values = {
        "A1b2-C3d4",
        "",
        "Grüße, 世界, ключ 🍼",
        "quote \" backslash \\ slash / newline \n tab \t",
        std::string("zero\0inside", 11),
        "\xF4\x8F\xBF\xBF",  // U+10FFFF, the last code point
        std::string(kMaxCredentialValueBytes, 'x'),
    };
    // All values go under one name, so each round also replaces a secret of another length. The
    // empty value follows a 9-byte one, which would expose leftover bytes from an incomplete
    // replacement.
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE("value " + std::to_string(i));
        const Status stored = store_->Store("accessCode", values[i]);
        ASSERT_TRUE(stored.ok()) << stored.message();
        ExpectStored("accessCode", values[i]);
        // The empty value cannot be searched for in the log, so the first secret, the one it has
        // just replaced, is looked for instead.
        ExpectNotLogged(logs_, values[i].empty() ? "A1b2-C3d4" : values[i]);
    }
}

TEST_P(CredentialContract, StoringAgainReplacesTheSecret) {
    ASSERT_TRUE(Succeeded(store_->Store("accessCode", "first")));
    ASSERT_TRUE(Succeeded(store_->Store("accessCode", "second")));
    ExpectStored("accessCode", "second");
    // An empty secret is still a stored one.
    ASSERT_TRUE(Succeeded(store_->Store("accessCode", "")));
    ExpectStored("accessCode", "");
}

// The names are close on purpose: "accessCode" is a prefix of "accessCode2" and, ignoring case,
// the tail of "RegistrationAccessCode". A backend that matched by prefix or substring would delete
// or return a neighbour.
TEST_P(CredentialContract, NamesAreKeptApart) {
    ExpectAbsent("accessCode");
    EXPECT_TRUE(Succeeded(store_->Delete("accessCode"))) << "deleting nothing succeeds";

    ASSERT_TRUE(Succeeded(store_->Store("accessCode", "login")));
    ASSERT_TRUE(Succeeded(store_->Store("RegistrationAccessCode", "registration")));
    ASSERT_TRUE(Succeeded(store_->Store("accessCode2", "other")));
    ASSERT_TRUE(Succeeded(store_->Delete("accessCode")));

    ExpectAbsent("accessCode");
    ExpectStored("RegistrationAccessCode", "registration");
    ExpectStored("accessCode2", "other");
    EXPECT_TRUE(Succeeded(store_->Delete("accessCode")));
}

TEST_P(CredentialContract, RefusesBadNamesAndSecrets) {
    struct Case {
        std::string name;
        std::string value;
        const char* reason;
    };
    // The first five cases have a bad name with a good secret, the rest a good name with a bad
    // secret. The byte sequences fail for different reasons: C0 AF spells 0x2F in two bytes
    // instead of one, ED A0 80 would be U+D800, F4 90 80 80 would be U+110000, and E2 82 lacks its
    // third byte. The last secret is 7 bytes over the limit.
    const std::vector<Case> cases = {
        {"", "hunter2", "needs a name"},
        {"access code", "hunter2", "may only hold"},
        {"../accessCode", "hunter2", "may only hold"},
        {"ключ", "hunter2", "may only hold"},
        {std::string(kMaxCredentialNameBytes + 1, 'a'), "hunter2", "exceeds the limit"},
        {"accessCode", "hunter2\xFF", "not UTF-8"},
        {"accessCode", "hunter2\xC0\xAF", "not UTF-8"},          // overlong '/'
        {"accessCode", "hunter2\xED\xA0\x80", "not UTF-8"},      // a surrogate half
        {"accessCode", "hunter2\xF4\x90\x80\x80", "not UTF-8"},  // past U+10FFFF
        {"accessCode", "hunter2\xE2\x82", "not UTF-8"},          // cut short
        {"accessCode", "hunter2" + std::string(kMaxCredentialValueBytes, 'x'), "exceeds"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.reason);
        const Status stored = store_->Store(bad.name, bad.value);
        ASSERT_FALSE(stored.ok());
        EXPECT_THAT(stored.message(), HasSubstr(bad.reason));
        // Each secret contains "hunter2", so one search shows whether an error message quotes the
        // value it refused.
        EXPECT_THAT(stored.message(), Not(HasSubstr("hunter2")));
        // With a good name, the refused secret must have left nothing behind; SetUp cleared
        // "accessCode", so any value found would come from the refused call. With a bad name, Read
        // and Delete have to refuse it just as Store does.
        if (CheckCredentialName(bad.name).ok()) {
            ExpectAbsent(bad.name);
        } else {
            EXPECT_FALSE(store_->Read(bad.name).status.ok());
            EXPECT_FALSE(store_->Delete(bad.name).ok());
        }
    }
    ExpectNotLogged(logs_, "hunter2");
}

TEST_P(CredentialContract, AnotherStoreSeesTheSameSecrets) {
    if (GetParam() == Kind::Memory) {
        GTEST_SKIP() << "secrets in memory end with their store";
    }
    ASSERT_TRUE(Succeeded(store_->Store("RegistrationAccessCode", "kept")));
    // Both stores are open at once from here. The first writes and the second reads and deletes,
    // so a backend that answered from a private copy made earlier would still report the name in
    // the last check.
    const auto reopened = Open();
    const CredentialRead read = reopened->Read("RegistrationAccessCode");
    ASSERT_TRUE(read.status.ok()) << read.status.message();
    EXPECT_EQ(read.value, std::optional<std::string>("kept"));
    ASSERT_TRUE(Succeeded(reopened->Delete("RegistrationAccessCode")));
    EXPECT_FALSE(store_->Has("RegistrationAccessCode"));
}

// The generated names end in "/Memory", "/File" or "/SecretService", and kSessionFilter selects
// the contract cases by that last ending. Renaming it here without changing the filter would leave
// those cases out of the private session.
INSTANTIATE_TEST_SUITE_P(Credential, CredentialContract,
                         ::testing::Values(Kind::Memory, Kind::File, Kind::SecretService),
                         [](const ::testing::TestParamInfo<Kind>& backend) -> std::string {
                             switch (backend.param) {
                                 case Kind::Memory:
                                     return "Memory";
                                 case Kind::File:
                                     return "File";
                                 case Kind::SecretService:
                                     return "SecretService";
                             }
                             return "Unknown";
                         });

// --- The file store -------------------------------------------------------------------------

class CredentialFile : public ::testing::Test {
protected:
    // Two missing levels, so the store creates a parent as well as its own folder.
    fs::path folder() const { return root_.path() / "share" / "bramo"; }
    fs::path file() const { return folder() / "credentials.json"; }

    // With no mask, a file or folder created without its mode would be open to everyone.
    ScopedUmask umask_{0};
    // Declared before store_, whose initialiser calls folder() and so needs a constructed root_.
    // The umask above is already 0 when both are built, and it is restored after both are gone.
    TempFolder root_;
    FileCredentialStore store_{folder()};
};

TEST_F(CredentialFile, OnlyTheUserCanReadWhatItCreates) {
    ASSERT_TRUE(Succeeded(store_.Store("accessCode", "first")));
    EXPECT_EQ(store_.file(), file());
    // With a mask of 0, a folder created with the usual default would show 0777 and a file 0666,
    // so these exact values can come only from modes the store sets itself. The parent it had to
    // create is held to the same rule.
    EXPECT_EQ(ModeOf(root_.path() / "share"), 0700u);
    EXPECT_EQ(ModeOf(folder()), 0700u);
    EXPECT_EQ(ModeOf(file()), 0600u);

    // A replacement is a new file renamed over the old one: it gets the same mode, and no
    // temporary file stays behind.
    ASSERT_TRUE(Succeeded(store_.Store("accessCode", "second")));
    EXPECT_EQ(ModeOf(file()), 0600u);
    EXPECT_THAT(EntriesOf(folder()), ::testing::ElementsAre("credentials.json"));
}

TEST_F(CredentialFile, TightensLooserModesItFinds) {
    fs::create_directories(folder());
    fs::permissions(folder(), static_cast<fs::perms>(0755));
    WriteWhole(file(), R"({"accessCode":"kept"})", 0644);

    // Reading alone must tighten the modes; no Store runs in this test. The value is checked too,
    // so a loose file is still used and not discarded.
    EXPECT_EQ(store_.Read("accessCode").value, std::optional<std::string>("kept"));
    EXPECT_EQ(ModeOf(folder()), 0700u);
    EXPECT_EQ(ModeOf(file()), 0600u);
}

TEST_F(CredentialFile, ReadingAndDeletingCreateNothing) {
    EXPECT_TRUE(store_.Read("accessCode").status.ok());
    EXPECT_FALSE(store_.Has("accessCode"));
    EXPECT_TRUE(Succeeded(store_.Delete("accessCode")));
    // "share" is the first level the store would have to create, so its absence covers the folder
    // and the file below it.
    EXPECT_FALSE(fs::exists(root_.path() / "share"));
}

TEST_F(CredentialFile, RemovesTemporaryFilesACrashLeft) {
    fs::create_directories(folder());
    // The fixture built store_ before this leftover existed, so its removal has to happen during
    // the call to Has below, not in the constructor.
    WriteWhole(folder() / ".credentials.json.4242.0.tmp", R"({"accessCode":"hunter2"})", 0600);
    WriteWhole(folder() / "save.json", "{}", 0600);

    // The leftover holds a complete entry for this name, yet it must not count as stored: a
    // temporary file is swept away, not recovered. The unrelated save.json has to survive the
    // sweep.
    EXPECT_FALSE(store_.Has("accessCode"));
    EXPECT_THAT(EntriesOf(folder()), ::testing::ElementsAre("save.json"));
}

TEST_F(CredentialFile, ReportsAnUnreadableFileAndReplacesItOnStore) {
    struct Case {
        const char* label;
        // Puts the unreadable file in place.
        std::function<void(const fs::path& file)> make;
        // Whether Store may replace it: a bad content may go, a folder in its place may not.
        bool replaceable = true;
    };
    // This file lies outside folder(), which is emptied before each case, so it is still there to
    // be compared after the loop.
    const fs::path elsewhere = root_.path() / "elsewhere.json";
    const std::vector<Case> cases = {
        {"cut short", [](const fs::path& f) { WriteWhole(f, R"({"accessCode":"hunter2)", 0600); }},
        {"empty", [](const fs::path& f) { WriteWhole(f, "", 0600); }},
        {"an array", [](const fs::path& f) { WriteWhole(f, R"(["hunter2"])", 0600); }},
        {"a number value", [](const fs::path& f) { WriteWhole(f, R"({"hunter2":7})", 0600); }},
        {"a nested value",
         [](const fs::path& f) { WriteWhole(f, R"({"accessCode":{"a":"hunter2"}})", 0600); }},
        {"too large",
         [](const fs::path& f) {
             // The result is well-formed JSON, so size is the one thing wrong with it. The opening
             // takes 15 bytes and the ending 9, which puts the file 24 bytes over kMaxFileBytes.
             std::string big = R"({"accessCode":")";
             big.append(FileCredentialStore::kMaxFileBytes, 'h');
             WriteWhole(f, big + "hunter2\"}", 0600);
         }},
        {"a link to another file",
         [&elsewhere](const fs::path& f) {
             // The target holds a valid entry, so a store that followed the link would read
             // "hunter2" successfully and fail the case.
             WriteWhole(elsewhere, R"({"accessCode":"hunter2"})", 0600);
             fs::create_symlink(elsewhere, f);
         }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, false},
    };
    for (const Case& unreadable : cases) {
        SCOPED_TRACE(unreadable.label);
        fs::remove_all(folder());
        fs::create_directories(folder());
        unreadable.make(file());
        // A new capture for each case makes the warning count below start from zero; one shared by
        // the loop would add up over the cases.
        const LogCapture logs;

        const CredentialRead read = store_.Read("accessCode");
        EXPECT_FALSE(read.status.ok());
        EXPECT_FALSE(read.value.has_value());
        EXPECT_THAT(read.status.message(), HasSubstr(file().string()));
        EXPECT_FALSE(store_.Has("accessCode"));
        // Delete has to fail here: success would say the name is gone, although the file's
        // contents could not be examined.
        EXPECT_FALSE(store_.Delete("accessCode").ok());

        const Status stored = store_.Store("accessCode", "fresh");
        EXPECT_EQ(stored.ok(), unreadable.replaceable) << stored.message();
        if (unreadable.replaceable) {
            EXPECT_EQ(store_.Read("accessCode").value, std::optional<std::string>("fresh"));
            EXPECT_EQ(ModeOf(file()), 0600u);
            // One warning is expected over the whole case, so the failed Read, Has and Delete
            // calls must not log warnings of their own, nor may the read after the replacement.
            ASSERT_EQ(logs.Warnings().size(), 1u);
            EXPECT_THAT(logs.Warnings()[0], HasSubstr("replacing it"));
        }
        EXPECT_THAT(stored.message(), Not(HasSubstr("hunter2")));
        EXPECT_THAT(read.status.message(), Not(HasSubstr("hunter2")));
        ExpectNotLogged(logs, "hunter2");
        ExpectNotLogged(logs, "fresh");
    }
    // The store replaced the link, not the file it pointed at.
    EXPECT_EQ(ReadWhole(elsewhere), R"({"accessCode":"hunter2"})");
}

TEST(CredentialFolder, AStoreWithoutAFolderReportsIt) {
    // The braces matter: with parentheses this line would declare a function named store instead
    // of creating an object.
    FileCredentialStore store{fs::path()};
    EXPECT_THAT(store.Store("accessCode", "x").message(), HasSubstr("no folder"));
    EXPECT_FALSE(store.Read("accessCode").status.ok());
}

// --- Choosing a store -----------------------------------------------------------------------

TEST(CredentialChoice, TakesTheSecretServiceWhenItAnswers) {
    const TempFolder root;
    const LogCapture logs;
    int asked = 0;
    // The opener hands back a memory store, yet the choice must report SecretService. The backend
    // is decided by whether the opener returned a store, not by that store's type.
    const auto choice = ChooseCredentialStore(
        [&asked](std::string&) -> std::unique_ptr<CredentialStore> {
            ++asked;
            return std::make_unique<MemoryCredentialStore>();
        },
        root.path() / "bramo");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(choice.backend, CredentialBackend::SecretService);
    ASSERT_NE(choice.store, nullptr);
    EXPECT_TRUE(Succeeded(choice.store->Store("accessCode", "x")));
    EXPECT_TRUE(logs.Warnings().empty());
    // The fallback folder was given but not needed, so nothing may have been created for it.
    EXPECT_FALSE(fs::exists(root.path() / "bramo"));
}

TEST(CredentialChoice, FallsBackToTheFileAndSaysSoOnce) {
    const TempFolder root;
    const LogCapture logs;
    // Returning null is what signals failure; the text left in reason must then reach both the
    // description and the warning checked below.
    const auto choice = ChooseCredentialStore(
        [](std::string& reason) -> std::unique_ptr<CredentialStore> {
            reason = "no session bus";
            return nullptr;
        },
        root.path() / "bramo");
    ASSERT_EQ(choice.backend, CredentialBackend::File);
    ASSERT_NE(choice.store, nullptr);
    const std::string file = (root.path() / "bramo" / "credentials.json").string();
    EXPECT_THAT(choice.description, HasSubstr(file));
    EXPECT_THAT(choice.description, HasSubstr("no session bus"));

    const std::string secret = "s3cret-Grüße";
    ASSERT_TRUE(Succeeded(choice.store->Store("accessCode", secret)));
    EXPECT_EQ(choice.store->Read("accessCode").value, std::optional<std::string>(secret));
    EXPECT_TRUE(choice.store->Has("accessCode"));
    ASSERT_TRUE(Succeeded(choice.store->Store("RegistrationAccessCode", secret)));
    ASSERT_TRUE(Succeeded(choice.store->Delete("RegistrationAccessCode")));

    // The choice itself logs the single warning; the stores, reads and deletion in between must
    // not repeat it.
    ASSERT_EQ(logs.Warnings().size(), 1u);
    EXPECT_THAT(logs.Warnings()[0], HasSubstr("no session bus"));
    EXPECT_THAT(logs.Warnings()[0], HasSubstr(file));
    ExpectNotLogged(logs, secret);
    // The same secret was stored under two names and rewritten several times, so a match in any
    // second file would mean a temporary or backup copy was left behind.
    EXPECT_THAT(FilesHolding(root.path(), secret), ::testing::ElementsAre(file));
}

TEST(CredentialChoice, TheDesktopFallsBackWhenTheBusIsGone) {
    const TempFolder root;
    // Pointing the variable at a path without a socket makes the outcome the same on a machine
    // with a running desktop session, whose real bus and keyring are left alone.
    const ScopedEnvironment environment(
        {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root.path() / "no-bus").string()}});
    const auto choice = OpenDesktopCredentialStore(root.path() / "bramo", 500ms);
    EXPECT_EQ(choice.backend, CredentialBackend::File);
    EXPECT_THAT(choice.description, HasSubstr("cannot reach the session bus"));
}

// --- Looking for a Secret Service -----------------------------------------------------------

TEST(CredentialProbe, GivesUpOnABusThatIsMissingOrSilent) {
    const TempFolder root;
    const fs::path silent = root.path() / "silent";
    const SilentSocket listener(silent);

    const std::vector<std::pair<std::string, const char*>> cases = {
        {"", "no session bus"},
        {"unix:path=" + (root.path() / "missing").string(), "cannot reach the session bus"},
        {"not an address", "cannot reach the session bus"},
        {"unix:path=" + silent.string(), "did not answer within 300 ms"},
    };
    // The message contains the limit, so the 300 ms passed here and the text expected in the last
    // case must change together. That case waits the limit out; the others have nothing to wait
    // for.
    for (const auto& [bus, reason] : cases) {
        SCOPED_TRACE(bus);
        const Status probed = ProbeSecretService(bus, 300ms);
        EXPECT_FALSE(probed.ok());
        EXPECT_THAT(probed.message(), HasSubstr(reason));
    }
}

TEST(CredentialProbe, FindsTheSessionBus) {
    const TempFolder root;
    // The space in the name makes the expected address show that the path is escaped: "run time"
    // becomes "run%20time".
    const fs::path runtime = root.path() / "run time";
    fs::create_directory(runtime);
    const auto lookup = [](std::map<std::string, std::string> variables) {
        // The closure owns the map, so the pointers it returns stay valid as long as the closure
        // does. Moving the map in avoids a reference to the lookup argument, which is gone once
        // lookup returns.
        return [variables = std::move(variables)](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found != variables.end() ? found->second.c_str() : nullptr;
        };
    };
    EXPECT_EQ(SessionBusAddressFrom(lookup({{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/b"},
                                            {"XDG_RUNTIME_DIR", runtime.string()}})),
              "unix:path=/b");
    // No socket in the runtime folder: no bus, and nothing is started to find one.
    EXPECT_EQ(SessionBusAddressFrom(lookup({{"XDG_RUNTIME_DIR", runtime.string()}})), "");

    // From here the same lookup finds a socket, so the answer changes from empty to an address.
    // The expected text inserts the root path as it is, which requires that path to hold only
    // characters that need no escaping.
    const SilentSocket bus(runtime / "bus");
    EXPECT_EQ(SessionBusAddressFrom(lookup({{"XDG_RUNTIME_DIR", runtime.string()}})),
              "unix:path=" + root.path().string() + "/run%20time/bus");
}

TEST(CredentialProbe, EscapesTheBusAddressAsDBusReadsIt) {
    // Escaping works on bytes, in lower-case hex: "%" is 0x25, so "a%b" becomes "a%25b", and the
    // two-byte letter in the last case becomes two escapes. The first two cases list characters
    // that must pass through unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/run/user/0/bus", "/run/user/0/bus"},
        {"-_/.\\*09azAZ", "-_/.\\*09azAZ"},
        {"run time", "run%20time"},
        {"a%b,c;d=e", "a%25b%2cc%3bd%3de"},
        {"\xc3\xa9", "%c3%a9"},
    };
    for (const auto& [value, escaped] : cases) {
        EXPECT_EQ(EscapeAddressValue(value), escaped) << value;
    }
}

// --- The Secret Service, in a private session -----------------------------------------------

// What a child process did: its exit status and everything it wrote.
struct ChildRun {
    // Stays -1 when the program could not be started; otherwise it is the exit code, or 128 plus
    // the signal number when a signal ended it.
    int status = -1;
    bool timedOut = false;
    std::string output;
};

// Takes the first executable match in PATH order. An empty entry in PATH yields a bare file name,
// which is looked up in the current folder, as shells do.
std::optional<fs::path> FindProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Runs `argv` in a process group of its own, with `environment`, and waits up to `limit`.
ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                  const fs::path& outputFile, std::chrono::seconds limit) {
    // These arrays borrow the strings' own buffers, so argv and environment must stay unchanged
    // until the spawn. posix_spawn takes non-const pointers but does not write through them, and
    // both arrays must end in a null pointer.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& variable : environment) {
        env.push_back(const_cast<char*>(variable.c_str()));
    }
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The actions run in the order they were added, so output is opened before it is duplicated.
    // Sharing one open file also shares its position, so stdout and stderr are written one after
    // the other instead of over each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group whose id is its own pid. That is what lets
    // kill(-child) below reach its descendants in that group without touching this process.
    posix_spawnattr_setpgroup(&attributes, 0);

    ChildRun run;
    pid_t child = -1;
    // This variant does not search PATH, so argv[0] must be a usable path, as FindProgram returns.
    // Errors come back as the result instead of through errno, hence strerror(spawned).
    const int spawned =
        ::posix_spawn(&child, args[0], &actions, &attributes, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        run.output = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // With WNOHANG, 0 means the child is still running. The steady clock keeps the deadline
    // unaffected by changes to the system time.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The whole group is killed, then the blocking wait collects the child so that status
            // is filled in and no zombie remains.
            run.timedOut = true;
            ::kill(-child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(20ms);
    }
    // Whatever the session left running in its group ends with it.
    ::kill(-child, SIGTERM);
    // Follows the shell's convention: a child ended by SIGKILL, signal 9, gives 137, which cannot
    // be mistaken for the script's own exit code 77.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = ReadWhole(outputFile);
    return run;
}

// This process's environment for the session: its own home, data, runtime and keyring, so
// neither the user's keyring nor a running desktop session is touched.
std::vector<std::string> SessionEnvironment(const fs::path& root) {
    // These are prefixes, so "XDG_" covers a whole family of variables. Dropping "GTEST_" keeps
    // settings of the outer run, such as a filter or sharding, from changing the inner one. PATH
    // is not listed, so the child finds the same programs.
    const std::vector<std::string_view> dropped = {
        "DBUS_SESSION_BUS_ADDRESS", "GNOME_KEYRING_CONTROL", "HOME", "XDG_", "BRAMO_", "GTEST_"};
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view entry = *variable;
        bool keep = true;
        for (const std::string_view prefix : dropped) {
            keep = keep && !entry.starts_with(prefix);
        }
        if (keep) {
            environment.emplace_back(entry);
        }
    }
    for (const char* folder : {"home", "data", "config", "cache", "run", "bramo"}) {
        fs::create_directory(root / folder);
        // Set explicitly so the mode does not depend on the umask; a runtime directory is expected
        // to be accessible to its owner alone.
        fs::permissions(root / folder, fs::perms::owner_all);
    }
    environment.push_back("HOME=" + (root / "home").string());
    environment.push_back("XDG_DATA_HOME=" + (root / "data").string());
    environment.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
    environment.push_back("XDG_CACHE_HOME=" + (root / "cache").string());
    environment.push_back("XDG_RUNTIME_DIR=" + (root / "run").string());
    environment.push_back("BRAMO_DATA_DIR=" + (root / "bramo").string());
    // Added after the filtering, which would otherwise drop it through the "BRAMO_" prefix.
    environment.push_back(std::string(kSessionVariable) + "=1");
    return environment;
}

// Counts of what the tests of a GoogleTest JSON report did.
struct Report {
    // Skipped tests are not counted, so 0 means that nothing was really exercised.
    int ran = 0;
    std::vector<std::string> failures;
};

// GoogleTest writes the report when its run ends, so a missing or unparsable file usually means
// the child stopped early. Returning nullopt keeps that apart from a report that lists no tests.
std::optional<Report> ReadReport(const fs::path& file) {
    if (!fs::exists(file)) {
        return std::nullopt;
    }
    Json document;
    if (!ParseJson(ReadWhole(file), document)) {
        return std::nullopt;
    }
    Report report;
    for (const Json& suite : document.value("testsuites", Json::array())) {
        for (const Json& test : suite.value("testsuite", Json::array())) {
            const std::string name = suite.value("name", "") + "." + test.value("name", "");
            // Both fields are needed: a test left out by the filter has another status than "RUN",
            // while a test that skipped itself still has "RUN" and differs only in its result.
            if (test.value("status", "") == "RUN" && test.value("result", "") != "SKIPPED") {
                ++report.ran;
            }
            for (const Json& failure : test.value("failures", Json::array())) {
                report.failures.push_back(name + ": " + failure.value("failure", ""));
            }
        }
    }
    return report;
}

// Where BRAMO_REQUIRE_SECRET_SERVICE is set (CI), a private session that cannot be started
// fails the test instead of skipping it.
bool SecretServiceRequired() {
    return std::getenv("BRAMO_REQUIRE_SECRET_SERVICE") != nullptr;
}

// This has to be a macro: FAIL and GTEST_SKIP return from the function they stand in, which must
// be the test itself. The argument is left without parentheses so it may be a chain of values
// joined with <<, as the call that appends the child's output does.
#define SKIP_UNLESS_REQUIRED(why)                                      \
    do {                                                               \
        if (SecretServiceRequired()) {                                 \
            FAIL() << why << " (BRAMO_REQUIRE_SECRET_SERVICE is set)"; \
        }                                                              \
        GTEST_SKIP() << why;                                           \
    } while (false)

TEST(CredentialPrivateSession, RunsTheSecretServiceTests) {
    // The session filter already leaves this test out; the check also stops nesting when someone
    // runs it by hand with the variable set.
    if (InPrivateSession()) {
        GTEST_SKIP() << "already inside the private session";
    }
    const auto session = FindProgram("dbus-run-session");
    if (!session) {
        SKIP_UNLESS_REQUIRED("dbus-run-session is not installed (Debian package dbus-daemon)");
    }
    if (!FindProgram("gnome-keyring-daemon")) {
        SKIP_UNLESS_REQUIRED(
            "gnome-keyring-daemon is not installed (Debian package gnome-keyring)");
    }
    const TempFolder root;
    // Lies in the temporary root, so both the child, through its command line, and this process
    // can reach it by the same absolute path.
    const fs::path report = root.path() / "report.json";
    // The keyring daemon creates and unlocks a login keyring with this throwaway password,
    // then the shell becomes this test program, filtered to the Secret Service tests.
    const std::string script =
        "printf 'bramo-test-keyring' | gnome-keyring-daemon --unlock --components=secrets "
        ">/dev/null || exit 77\n"
        "exec \"$0\" \"$@\"\n";
    // The words after the script become the shell's $0 and $@, so paths with spaces need no
    // quoting inside the script. The link is resolved here because /proc/self/exe read in the
    // child would name the shell. Since exec replaces the shell, the status that comes back is the
    // test program's own, or 77 when the keyring did not start.
    const ChildRun run = RunChild(
        {session->string(), "--", "/bin/sh", "-c", script,
         fs::read_symlink("/proc/self/exe").string(),
         std::string("--gtest_filter=") + kSessionFilter, "--gtest_output=json:" + report.string()},
        SessionEnvironment(root.path()), root.path() / "output.txt", 120s);

    // Checked first, because a killed session has status 137 and may have no report; the later
    // checks would then describe the wrong cause.
    ASSERT_FALSE(run.timedOut) << "the private session did not end within 120 s:\n" << run.output;
    if (run.status == 77) {
        SKIP_UNLESS_REQUIRED("the Secret Service did not come up in a private session:\n"
                             << run.output);
    }
    const std::optional<Report> results = ReadReport(report);
    ASSERT_TRUE(results.has_value())
        << "the private session ended with status " << run.status << " before reporting:\n"
        << run.output;
    // Each failure is repeated under its own test name, so the outer run shows which inner test
    // broke and not merely that the session failed.
    for (const std::string& failure : results->failures) {
        ADD_FAILURE() << failure;
    }
    // Catches a child that wrote its report without failures but still ended badly, for example by
    // crashing on the way out.
    EXPECT_EQ(run.status, 0) << run.output;
    // A filter that matches nothing, or tests that all skip themselves, would end with status 0
    // and no failures; this keeps such an empty run from passing.
    EXPECT_GT(results->ran, 0) << run.output;
}

// These run only inside the private session.
class CredentialSecretService : public ::testing::Test {
protected:
    void SetUp() override {
        if (!InPrivateSession()) {
            GTEST_SKIP() << "runs inside the private D-Bus session that "
                            "CredentialPrivateSession.RunsTheSecretServiceTests starts";
        }
    }
};

TEST_F(CredentialSecretService, TheDesktopChoosesItAndWritesNoFile) {
    const TempFolder root;
    const LogCapture logs;
    // The limit is far longer than the 500 ms of the fallback test because here the service is
    // expected to answer, and a slow start must not turn into a fallback to the file.
    const auto choice = OpenDesktopCredentialStore(root.path() / "bramo", 10s);
    ASSERT_EQ(choice.backend, CredentialBackend::SecretService) << choice.description;
    ASSERT_TRUE(Succeeded(choice.store->Store("accessCode", "desktop-secret")));
    // Reading through a second, separately built store shows that the secret reached the service
    // and was not just remembered by the chosen object.
    EXPECT_EQ(SecretServiceCredentialStore().Read("accessCode").value,
              std::optional<std::string>("desktop-secret"));
    // The keyring is shared by the tests of the session, so the item is removed again.
    ASSERT_TRUE(Succeeded(choice.store->Delete("accessCode")));
    EXPECT_TRUE(logs.Warnings().empty());
    ExpectNotLogged(logs, "desktop-secret");
    EXPECT_FALSE(fs::exists(root.path() / "bramo"));
}

TEST_F(CredentialSecretService, ItemsCarryTheGamesAttributes) {
    const auto send = FindProgram("dbus-send");
    if (!send) {
        GTEST_SKIP() << "dbus-send is not installed (Debian package dbus-bin)";
    }
    SecretServiceCredentialStore store;
    ASSERT_TRUE(Succeeded(store.Store("accessCode", "attributed")));
    // Other programs find the item by the attributes alone.
    const std::string command =
        send->string() +
        " --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets "
        "org.freedesktop.Secret.Service.SearchItems "
        "dict:string:string:application,bramo,key,accessCode 2>&1";
    std::string answer;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        // A line longer than the buffer arrives in pieces of up to 511 characters; appending them
        // restores it, so a path split across two reads is still found.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            answer += buffer;
        }
        ::pclose(pipe);
    }
    // The reply lists the paths of matching items, so a search without a match has no such path in
    // it. "login" is the keyring that the driver's script unlocks.
    EXPECT_THAT(answer, HasSubstr("/org/freedesktop/secrets/collection/login/"));
    ASSERT_TRUE(Succeeded(store.Delete("accessCode")));
}

}  // namespace engine::credential_store_test
