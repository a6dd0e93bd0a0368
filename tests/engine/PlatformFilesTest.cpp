/*
 * Exercises file storage on a real disk and in memory, from plain name checks up to preferences
 * reached through the current World. Disk tests work in a TempFolder: raw helpers go around the
 * code under test to plant files and to inspect bytes, names and permissions afterwards. Store
 * tests share one MemoryFolder between successive PreferenceStore objects, so a reload sees what
 * an earlier Save wrote and failures can be switched on. Order matters in several tests: a
 * LogCapture has to exist before the action whose messages it counts, and a store reads its file
 * while it is being constructed.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <stdlib.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DataDirectoryPaths.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/UnreadableFile.h"

namespace platform_files_test {
namespace {

namespace fs = std::filesystem;
using engine::DataDirectory;
using engine::MemoryFolder;
using engine::PreferenceStore;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete when the function returns. An existing file is truncated first, and binary mode
// keeps the bytes exactly as given.
void WriteRaw(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened also gives an empty string, so comparing with "" does not prove
// that the file exists. Tests that care check the folder's names as well.
std::string ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The mask keeps the nine read, write and execute bits and drops set-id and sticky bits, which a
// folder may inherit from its parent. Symbolic links are followed.
fs::perms Permissions(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::all;
}

// Lists one level, hidden entries included, which is how forgotten temporaries show up. Throws if
// the folder does not exist.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted to make them comparable
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// File names ---------------------------------------------------------------------------------

TEST(DataDirectoryNames, RefusesWhatIsNotAPlainNameInsideTheFolder) {
    // One character over the limit, the shortest name that is refused for its length alone.
    const std::string tooLong(engine::kMaxFileNameLength + 1, 'a');
    // The name with a NUL inside needs its explicit length of 8 (4 + 1 + 3); built from the
    // literal alone it would end at the NUL and become the valid name "user". The name shaped like
    // a temporary is refused because the sweep of leftovers deletes files named that way.
    const std::vector<std::string> refused = {"",
                                              ".",
                                              "..",
                                              "/etc/passwd",
                                              "../user.dat",
                                              "saves/user.dat",
                                              "a\\b",
                                              std::string("user\0dat", 8),
                                              ".bramo-user.dat.Ab12Cd.tmp",
                                              tooLong};
    for (const std::string& name : refused) {
        EXPECT_FALSE(engine::CheckFileName(name).ok()) << '"' << name << '"';
    }
    // Near misses that have to stay valid: dots that do not form a whole "." or "..", the
    // temporary's ending without its prefix, and the prefix without its ending.
    for (const std::string name :
         {"user.dat", ".hidden", "..dots", "a..b", "preferences.json", "x.tmp", ".bramo-notes"}) {
        EXPECT_TRUE(engine::CheckFileName(name).ok()) << name;
    }
}

TEST(DataDirectoryNames, ARefusedNameTouchesNothingOutsideTheFolder) {
    TempFolder temp;
    DataDirectory folder(temp.path() / "data");
    WriteRaw(temp.path() / "victim", "old");

    EXPECT_FALSE(folder.Write("../victim", "new").ok());
    // Joining a folder with an absolute path discards the folder, so without the name check this
    // would reach the victim file directly.
    EXPECT_FALSE(folder.Write((temp.path() / "victim").string(), "new").ok());
    EXPECT_FALSE(folder.Remove("../victim").ok());
    // Starts non-empty so that the check below proves a refused read clears the output instead of
    // leaving old text in it.
    std::string text = "stale";
    EXPECT_FALSE(folder.Read("../victim", text).ok());
    EXPECT_EQ(text, "");
    // The file is really there, yet a refused name is answered with false, the same as for an
    // absent file.
    EXPECT_FALSE(folder.Exists("../victim"));
    EXPECT_EQ(ReadRaw(temp.path() / "victim"), "old");
}

// The folder on disk ---------------------------------------------------------------------------

TEST(DataDirectoryDisk, FirstUseCreatesTheFolderForTheUserOnly) {
    TempFolder temp;
    // Neither level exists yet, so the first write has to create both the folder and its parent.
    const fs::path root = temp.path() / "share" / "bramo";
    DataDirectory folder(root);
    EXPECT_FALSE(fs::exists(root)) << "nothing happens before first use";

    ASSERT_TRUE(folder.Write("user.dat", "{}").ok());
    EXPECT_EQ(Permissions(root), fs::perms::owner_all);
    // Parents created on the way get the same owner-only permissions as the folder itself, not the
    // process's usual default.
    EXPECT_EQ(Permissions(temp.path() / "share"), fs::perms::owner_all);
    EXPECT_EQ(Permissions(root / "user.dat"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(folder.Exists("user.dat"));
}

TEST(DataDirectoryDisk, AnExistingFolderKeepsItsPermissions) {
    TempFolder temp;
    // Mode 0750, deliberately wider than the 0700 given to new folders, so tightening an existing
    // folder would be noticed.
    fs::permissions(temp.path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    DataDirectory folder(temp.path());
    ASSERT_TRUE(folder.Write("user.dat", "{}").ok());
    EXPECT_EQ(Permissions(temp.path()),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST(DataDirectoryDisk, AFileInTheWayOfTheFolderIsReported) {
    TempFolder temp;
    WriteRaw(temp.path() / "bramo", "not a folder");
    DataDirectory folder(temp.path() / "bramo");
    // The constructor has no status to return, so the obstacle surfaces at the first operation
    // that needs the folder.
    const engine::Status written = folder.Write("user.dat", "{}");
    ASSERT_FALSE(written.ok());
    EXPECT_THAT(written.message(), HasSubstr("not a folder"));
    EXPECT_EQ(ReadRaw(temp.path() / "bramo"), "not a folder");
}

TEST(DataDirectoryDisk, FirstUseRemovesLeftoversOfInterruptedWritesOnly) {
    TempFolder temp;
    // Two leftovers that should go, one with partial content and one empty. The ordinary file and
    // the one that merely ends in .tmp should stay.
    WriteRaw(temp.path() / ".bramo-user.dat.Ab12Cd.tmp", "half a fi");
    WriteRaw(temp.path() / ".bramo-preferences.json.Zz09Yy.tmp", "");
    WriteRaw(temp.path() / "user.dat", "{\"level\":3}");
    WriteRaw(temp.path() / "notes.tmp", "kept");
    WriteRaw(temp.path() / "elsewhere", "kept");
    // A link or a folder named like a leftover is not one of ours and stays.
    fs::create_symlink(temp.path() / "elsewhere", temp.path() / ".bramo-link.Qq11Ww.tmp");
    fs::create_directory(temp.path() / ".bramo-folder.Ee22Rr.tmp");

    DataDirectory folder(temp.path());
    LogCapture log;
    // Even a query counts as first use and triggers the sweep. The log capture starts after the
    // constructor, so the message counted below comes from this call.
    EXPECT_TRUE(folder.Exists("user.dat"));
    // Five of the seven entries remain. The link's target is listed too, which shows that the
    // sweep did not follow the link.
    EXPECT_EQ(Names(temp.path()),
              (std::vector<std::string>{".bramo-folder.Ee22Rr.tmp", ".bramo-link.Qq11Ww.tmp",
                                        "elsewhere", "notes.tmp", "user.dat"}));
    // Two files were removed but one message is logged, so the sweep reports in total and not per
    // file.
    EXPECT_THAT(log.Messages(), SizeIs(1));

    // Later leftovers go on an explicit sweep.
    WriteRaw(temp.path() / ".bramo-user.dat.Pp33Oo.tmp", "");
    // The result counts removed files: the link and the folder with matching names are still there
    // and are not included.
    EXPECT_EQ(folder.RemoveStaleTemporaries(), 1u);
    EXPECT_FALSE(fs::exists(temp.path() / ".bramo-user.dat.Pp33Oo.tmp"));
}

TEST(DataDirectoryDisk, RemoveDeletesAndAcceptsAnAbsentFile) {
    TempFolder temp;
    DataDirectory folder(temp.path());
    ASSERT_TRUE(folder.Write("user.dat", "{}").ok());
    EXPECT_TRUE(folder.Remove("user.dat").ok());
    EXPECT_FALSE(folder.Exists("user.dat"));
    // Removing twice succeeds because the wanted end state, no such file, already holds.
    EXPECT_TRUE(folder.Remove("user.dat").ok());
}

// Atomic writes and bounded reads --------------------------------------------------------------

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TempFolder temp;
    // Much longer than the replacement, so writing over the start of the old file without
    // truncating it would leave a visible tail.
    WriteRaw(temp.path() / "user.dat", std::string(4096, 'o'));
    ASSERT_TRUE(engine::WriteFileAtomically(temp.path(), "user.dat", "{\"level\":2}").ok());
    EXPECT_EQ(ReadRaw(temp.path() / "user.dat"), "{\"level\":2}");
    // Empty text is a valid content and leaves an empty file; the name list below proves that the
    // file still exists.
    ASSERT_TRUE(engine::WriteFileAtomically(temp.path(), "user.dat", "").ok());
    EXPECT_EQ(ReadRaw(temp.path() / "user.dat"), "");
    EXPECT_EQ(Names(temp.path()), std::vector<std::string>{"user.dat"});
}

TEST(AtomicFile, AFailedWriteKeepsWhatWasThereAndCleansUp) {
    TempFolder temp;
    // A non-empty folder under the target's name: the rename at the end fails.
    fs::create_directories(temp.path() / "user.dat" / "inside");
    // By the time the rename fails, the temporary has been created, so this also covers the
    // clean-up on the error path.
    const engine::Status written = engine::WriteFileAtomically(temp.path(), "user.dat", "{}");
    ASSERT_FALSE(written.ok());
    EXPECT_THAT(written.message(), HasSubstr("user.dat"));
    EXPECT_TRUE(fs::is_directory(temp.path() / "user.dat" / "inside"));
    EXPECT_EQ(Names(temp.path()), std::vector<std::string>{"user.dat"});

    // The folder has to exist already at this level; creating it on first use is the job of
    // DataDirectory.
    EXPECT_FALSE(engine::WriteFileAtomically(temp.path() / "missing", "user.dat", "{}").ok());
}

TEST(AtomicFile, ReadsUpToTheLimitAndRefusesMore) {
    TempFolder temp;
    // The limit is inclusive: 100 bytes pass with a limit of 100, and 101 are refused outright,
    // not cut to 100.
    WriteRaw(temp.path() / "exact", std::string(100, 'x'));
    WriteRaw(temp.path() / "over", std::string(101, 'x'));
    std::string text;
    ASSERT_TRUE(engine::ReadFileBounded(temp.path() / "exact", text, 100).ok());
    EXPECT_EQ(text, std::string(100, 'x'));

    const engine::Status over = engine::ReadFileBounded(temp.path() / "over", text, 100);
    EXPECT_FALSE(over.ok());
    EXPECT_THAT(over.message(), HasSubstr("limit"));
    // The string still held 100 characters from the read above, so being empty here shows that the
    // failing call cleared it.
    EXPECT_EQ(text, "");
}

TEST(AtomicFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
    TempFolder temp;
    fs::create_directory(temp.path() / "folder");
    // A pipe with no writer: a blocking open would wait for one for ever.
    ASSERT_EQ(::mkfifo((temp.path() / "pipe").c_str(), 0600), 0);
    std::string text;
    // If the pipe were opened in blocking mode, this loop would hang instead of reporting a failed
    // expectation.
    for (const char* name : {"folder", "pipe", "missing"}) {
        EXPECT_FALSE(engine::ReadFileBounded(temp.path() / name, text).ok()) << name;
        EXPECT_EQ(text, "");
    }
}

// Where the folders are ------------------------------------------------------------------------

TEST(DataDirectoryPaths, FollowTheOverridesThenXdgThenHome) {
    // A name left out of the map stands for an unset variable, while an empty string stands for
    // one that is set but empty.
    struct Case {
        std::map<std::string, std::string> environment;
        std::string data;
        std::string settings;
    };
    // XDG and home locations get the application's own subfolder appended, but overrides are used
    // exactly as given. In the fourth case XDG_DATA_HOME is set and still loses to the data
    // override, giving /tmp/d with nothing added.
    const std::vector<Case> cases = {
        {{{"HOME", "/home/ada"}}, "/home/ada/.local/share/bramo", "/home/ada/.config/bramo"},
        {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/xdg/data"}, {"XDG_CONFIG_HOME", "/xdg/cfg"}},
         "/xdg/data/bramo",
         "/xdg/cfg/bramo"},
        // Relative and empty XDG values are ignored.
        {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "rel"}, {"XDG_CONFIG_HOME", ""}},
         "/home/ada/.local/share/bramo",
         "/home/ada/.config/bramo"},
        {{{"HOME", "/home/ada"},
          {"XDG_DATA_HOME", "/xdg/data"},
          {"BRAMO_DATA_DIR", "/tmp/d"},
          {"BRAMO_CONFIG_DIR", "/tmp/c"}},
         "/tmp/d",
         "/tmp/c"},
        // Overrides alone need no home.
        {{{"BRAMO_DATA_DIR", "/tmp/d"}, {"BRAMO_CONFIG_DIR", "/tmp/c"}}, "/tmp/d", "/tmp/c"},
    };
    for (const Case& c : cases) {
        // Mimics getenv, with a null pointer for an unset name. The returned pointer refers to a
        // string owned by the case, so it stays valid for the whole iteration.
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found != c.environment.end() ? found->second.c_str() : nullptr;
        };
        engine::DataFolderPaths paths;
        ASSERT_TRUE(engine::ResolveDataFolderPaths(paths, lookup).ok()) << c.data;
        EXPECT_EQ(paths.data, fs::path(c.data));
        EXPECT_EQ(paths.settings, fs::path(c.settings));
    }
}

TEST(DataDirectoryPaths, ARelativeOverrideIsTakenFromTheCurrentFolderAndNoHomeFails) {
    engine::DataFolderPaths paths;
    // Answers for both overrides but for neither HOME nor XDG, so success also shows that a
    // relative override needs no home folder.
    const auto relative = [](const char* name) -> const char* {
        return std::string_view(name).starts_with("BRAMO_") ? "saves" : nullptr;
    };
    ASSERT_TRUE(engine::ResolveDataFolderPaths(paths, relative).ok());
    EXPECT_EQ(paths.data, fs::current_path() / "saves");

    const auto nothing = [](const char*) -> const char* { return nullptr; };
    // A relative home is as useless as none: resolution fails instead of building a path under the
    // current folder.
    const auto relativeHome = [](const char* name) -> const char* {
        return std::string_view(name) == "HOME" ? "ada" : nullptr;
    };
    EXPECT_FALSE(engine::ResolveDataFolderPaths(paths, nothing).ok());
    EXPECT_FALSE(engine::ResolveDataFolderPaths(paths, relativeHome).ok());
    // The same object went through one success and two failures, so it still holds the result of
    // the success.
    EXPECT_EQ(paths.data, fs::current_path() / "saves") << "a failure changes nothing";
}

// The preference store -------------------------------------------------------------------------

TEST(PreferenceStore, TypedKeysWithDefaultsForAbsentKeysAndOtherTypes) {
    const auto store = PreferenceStore::InMemory();
    EXPECT_EQ(store->GetInt("SoundOn"), 0);
    EXPECT_EQ(store->GetFloat("Volume"), 0.0f);
    EXPECT_EQ(store->GetString("email"), "");
    EXPECT_EQ(store->GetInt("SoundOn", 1), 1);
    // Reading with a default does not store that default, so the key is still absent.
    EXPECT_FALSE(store->HasKey("SoundOn"));

    store->SetInt("SoundOn", 0);
    store->SetFloat("Volume", 0.5f);
    store->SetString("email", "ada@example.com");
    // A stored 0 has to win over the default of 1; treating zero as absent would give 1 here.
    EXPECT_EQ(store->GetInt("SoundOn", 1), 0);
    EXPECT_EQ(store->GetFloat("Volume"), 0.5f);
    EXPECT_EQ(store->GetString("email"), "ada@example.com");

    // A key holds one type: reading it as another gives the default.
    EXPECT_EQ(store->GetInt("Volume", 7), 7);
    EXPECT_EQ(store->GetFloat("SoundOn", 2.0f), 2.0f);
    EXPECT_EQ(store->GetString("SoundOn", "none"), "none");
    EXPECT_EQ(store->GetInt("email", 3), 3);
    // Setting another type replaces it.
    store->SetFloat("SoundOn", 1.0f);
    // The integer held before is gone and not kept beside the float, so the caller's default comes
    // back.
    EXPECT_EQ(store->GetInt("SoundOn", 9), 9);
    EXPECT_EQ(store->GetFloat("SoundOn"), 1.0f);

    // Keys are case-sensitive.
    EXPECT_FALSE(store->HasKey("soundon"));
    store->DeleteKey("Volume");
    EXPECT_FALSE(store->HasKey("Volume"));
    EXPECT_TRUE(store->HasKey("email"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("email"));
    EXPECT_FALSE(store->HasKey("SoundOn"));
}

TEST(PreferenceStore, SaveKeepsEveryTypeAcrossAReload) {
    auto folder = std::make_shared<MemoryFolder>();
    {
        // The inner scope destroys this store before the reload, leaving the shared folder as the
        // one link between the two.
        PreferenceStore store(folder);
        store.SetInt("dropdown", 2);
        // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so negating
        // that literal would give a wider type.
        store.SetInt("min", -2147483647 - 1);
        store.SetFloat("whole", 1.0f);
        store.SetFloat("third", 1.0f / 3.0f);
        store.SetString("DeletionTime", "2024-05-01 10:15:00");
        store.SetString("quoted", "\"caf\xc3\xa9\"\n");
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save().ok());
        EXPECT_FALSE(store.dirty());
    }
    // Keys come out in byte order, which puts the capital D first, and without spaces. Floats use
    // just enough digits to read back exactly, 0.33333334 for a third, and 1.0 keeps its fraction
    // because that is what marks it as a float on loading.
    EXPECT_EQ(folder->Text("preferences.json").value_or(""),
              "{\"DeletionTime\":\"2024-05-01 10:15:00\",\"dropdown\":2,\"empty\":\"\","
              "\"min\":-2147483648,\"quoted\":\"\\\"caf\xc3\xa9\\\"\\n\",\"third\":0.33333334,"
              "\"whole\":1.0}");

    PreferenceStore reloaded(folder);
    EXPECT_EQ(reloaded.GetInt("dropdown"), 2);
    EXPECT_EQ(reloaded.GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(reloaded.GetFloat("whole"), 1.0f);
    EXPECT_EQ(reloaded.GetInt("whole", -1), -1) << "a whole float stays a float";
    EXPECT_EQ(reloaded.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(reloaded.GetString("DeletionTime"), "2024-05-01 10:15:00");
    EXPECT_EQ(reloaded.GetString("quoted"), "\"caf\xc3\xa9\"\n");
    EXPECT_TRUE(reloaded.HasKey("empty"));
    // Filling the store from the file does not count as a change.
    EXPECT_FALSE(reloaded.dirty());
}

TEST(PreferenceStore, SettingTheValueAKeyHoldsLeavesNothingToWrite) {
    auto folder = std::make_shared<MemoryFolder>();
    PreferenceStore store(folder);
    store.SetInt("LoggedIn", 1);
    store.SetFloat("Volume", 0.5f);
    store.SetString("email", "runner@example.com");
    ASSERT_TRUE(store.Save().ok());
    ASSERT_EQ(folder->writeCount(), 1);

    PreferenceStore reloaded(folder);
    // These are compared with values loaded from the file, not with earlier calls on the same
    // object, so a program that sets its preferences at every start causes no write.
    reloaded.SetInt("LoggedIn", 1);
    reloaded.SetFloat("Volume", 0.5f);
    reloaded.SetString("email", "runner@example.com");
    EXPECT_FALSE(reloaded.dirty());
    ASSERT_TRUE(reloaded.Save().ok());
    EXPECT_EQ(folder->writeCount(), 1);

    // The same number as another type is a change: it reads back differently.
    reloaded.SetFloat("LoggedIn", 1.0f);
    EXPECT_TRUE(reloaded.dirty());
    ASSERT_TRUE(reloaded.Save().ok());
    EXPECT_EQ(folder->writeCount(), 2);
    // A third store reads the file afresh: the key was saved as 1.0, so asking for an integer
    // gives the default.
    EXPECT_EQ(PreferenceStore(folder).GetInt("LoggedIn", -1), -1);
}

TEST(PreferenceStore, WritesOnlyWhenSomethingChangedAndRetriesAFailedWrite) {
    auto folder = std::make_shared<MemoryFolder>();
    PreferenceStore store(folder);
    // Saving an untouched store succeeds without creating a file.
    ASSERT_TRUE(store.Save().ok());
    EXPECT_EQ(folder->writeCount(), 0);

    store.SetInt("LoggedIn", 1);
    // While set, each write to this folder fails with this text, and Save hands it on unchanged.
    folder->failWrites = "disk full";
    const engine::Status failed = store.Save();
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.message(), "disk full");
    // The store stays dirty after the failure; clearing the flag too early would make the next
    // Save skip the write and lose the change.
    EXPECT_TRUE(store.dirty());

    folder->failWrites.reset();
    ASSERT_TRUE(store.Save().ok());
    ASSERT_TRUE(store.Save().ok());
    // The failed attempt is not counted, and the second of the two saves found nothing to write.
    EXPECT_EQ(folder->writeCount(), 1);
    EXPECT_EQ(folder->Text("preferences.json").value_or(""), "{\"LoggedIn\":1}");

    // Deleting an absent key changes nothing; DeleteAll on an empty store still empties the file.
    store.DeleteKey("absent");
    EXPECT_FALSE(store.dirty());
    // Emptying the store leads to a file holding an empty object; the file itself is not removed.
    store.DeleteAll();
    ASSERT_TRUE(store.Save().ok());
    EXPECT_EQ(folder->Text("preferences.json").value_or(""), "{}");
}

TEST(PreferenceStore, AnUnusableFileGivesDefaultsAndOneLogLine) {
    // Besides broken text, this covers valid JSON whose top level is not an object, nesting as
    // deep as the text is long, and a file one byte over the default read limit.
    const std::vector<std::string> unusable = {
        "not json",
        "",
        "[1,2,3]",
        "\"text\"",
        std::string(1024 * 1024, '['),
        std::string(engine::kDefaultReadLimit + 1, ' '),
    };
    for (const std::string& text : unusable) {
        auto folder = std::make_shared<MemoryFolder>();
        ASSERT_TRUE(folder->Write("preferences.json", text).ok());
        // Has to come before the store, since loading and its warning happen in the constructor.
        LogCapture log;
        PreferenceStore store(folder);
        EXPECT_FALSE(store.HasKey("SoundOn"));
        EXPECT_EQ(store.GetInt("SoundOn", 1), 1);
        EXPECT_THAT(log.Warnings(), SizeIs(1)) << text.substr(0, 20);
    }
}

TEST(PreferenceStore, EntriesOfOtherTypesAreDroppedAndTheRestKept) {
    auto folder = std::make_shared<MemoryFolder>();
    ASSERT_TRUE(folder
                    ->Write("preferences.json",
                            "{\"ok\":1,\"big\":4294967296,\"flag\":true,\"list\":[1],"
                            "\"none\":null,\"huge\":1e300,\"name\":\"ada\",\"rate\":2.5}")
                    .ok());
    LogCapture log;
    PreferenceStore store(folder);
    EXPECT_EQ(store.GetInt("ok"), 1);
    EXPECT_EQ(store.GetString("name"), "ada");
    EXPECT_EQ(store.GetFloat("rate"), 2.5f);
    // 4294967296 is 2 to the power 32 and does not fit in a 32-bit int; it is dropped, not wrapped
    // to 0 or turned into a float.
    for (const char* key : {"big", "flag", "list", "none"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    // A float beyond the range is kept at the largest float, with its own warning.
    EXPECT_EQ(store.GetFloat("huge"), std::numeric_limits<float>::max());
    // One warning covers all four dropped entries together, and the other is for the float that
    // was limited.
    EXPECT_THAT(log.Warnings(), SizeIs(2));
}

TEST(PreferenceStore, TheLargestFloatsSurviveASaveAndAReload) {
    auto folder = std::make_shared<MemoryFolder>();
    constexpr float kMax = std::numeric_limits<float>::max();
    {
        PreferenceStore store(folder);
        store.SetFloat("max", kMax);
        // The shortest digits for the largest float, 3.4028235e38, lie slightly above its exact
        // value of about 3.40282347e38. A range check made in double precision before rounding to
        // float would therefore warn about a value that is perfectly valid.
        store.SetFloat("lowest", -kMax);
        // The smallest positive float, which would read back as 0 if subnormal values were flushed
        // to zero.
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        ASSERT_TRUE(store.Save().ok());
    }
    LogCapture log;
    PreferenceStore reloaded(folder);
    EXPECT_EQ(reloaded.GetFloat("max"), kMax);
    EXPECT_EQ(reloaded.GetFloat("lowest"), -kMax);
    EXPECT_EQ(reloaded.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_THAT(log.Warnings(), ::testing::IsEmpty());
}

TEST(PreferenceStore, AnUnreadableFileIsSetAsideAndOneThatCannotBeOpenedIsNeverWrittenOver) {
    {
        auto folder = std::make_shared<MemoryFolder>();
        ASSERT_TRUE(folder->Write("preferences.json", "{\"SoundOn\":").ok());
        PreferenceStore store(folder);
        // Nothing but the constructor has run, so moving the file aside is part of loading and
        // does not wait for a Save.
        const std::vector<std::string> names = folder->List();
        ASSERT_THAT(names, SizeIs(1));
        EXPECT_THAT(names[0], ::testing::StartsWith("preferences.json.unreadable-"));
        EXPECT_EQ(folder->Text(names[0]), "{\"SoundOn\":");
        store.SetInt("SoundOn", 1);
        // With the damaged text kept under another name, the normal name is free and saving can go
        // ahead.
        ASSERT_TRUE(store.Save().ok());
        EXPECT_EQ(folder->Text("preferences.json"), "{\"SoundOn\":1}");
    }
    auto folder = std::make_shared<MemoryFolder>();
    ASSERT_TRUE(folder->Write("preferences.json", "{\"SoundOn\":0}").ok());
    // The file exists but cannot be read, so its content is unknown and may well be good, unlike
    // the broken text above.
    folder->unopenable.insert("preferences.json");
    LogCapture log;
    PreferenceStore store(folder);
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("left as it is")));
    store.SetInt("SoundOn", 1);
    // Save is refused because writing would replace settings the store never saw. The change stays
    // pending in memory.
    EXPECT_FALSE(store.Save().ok());
    EXPECT_TRUE(store.dirty());
    folder->unopenable.clear();
    EXPECT_EQ(folder->Text("preferences.json"), "{\"SoundOn\":0}");
    // No set-aside copy appears: a file that could not be opened is neither renamed nor replaced.
    EXPECT_EQ(folder->List(), std::vector<std::string>{"preferences.json"});
}

// Files that cannot be used ---------------------------------------------------------------------

TEST(UnreadableFile, SetAsideCopiesAreNamedByTheirUtcTimeAndOnlyTheNewestAreKept) {
    TempFolder temp;
    DataDirectory folder(temp.path());
    // Builds clock values from seconds since the Unix epoch, so the expected file names do not
    // depend on when the test runs.
    const auto at = [](std::int64_t seconds) {
        return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
    };
    const engine::Status why = engine::Status::Error("not JSON: syntax error at byte 1");
    // 2026-12-25 04:41:11 UTC, then the same second again, then later ones.
    const std::int64_t times[] = {1798173671, 1798173671, 1798173700, 1798173800, 1798173900};
    for (const std::int64_t time : times) {
        // The file has to be written again each round because setting it aside moves it away.
        ASSERT_TRUE(folder.Write("user.dat", "garbage " + std::to_string(time)).ok());
        EXPECT_EQ(engine::DealWithUnreadable(folder, "user.dat", "saved game", why, at(time)),
                  engine::UnreadableOutcome::SetAside);
    }
    EXPECT_EQ(engine::UnreadableName("user.dat", at(times[0])),
              "user.dat.unreadable-20261225T044111Z");
    // Five copies were made and three remain. The two from the first second, plain and suffixed,
    // are the oldest and were dropped. The last time is 229 seconds after 04:41:11, which gives
    // 04:45:00.
    EXPECT_THAT(Names(temp.path()), ::testing::ElementsAre("user.dat.unreadable-20261225T044140Z",
                                                           "user.dat.unreadable-20261225T044320Z",
                                                           "user.dat.unreadable-20261225T044500Z"));
    EXPECT_EQ(ReadRaw(temp.path() / "user.dat.unreadable-20261225T044500Z"), "garbage 1798173900");

    // Same second twice: the second copy takes a suffix instead of replacing the first.
    TempFolder other;
    // A separate folder with just two copies, few enough that none is pruned and both names can be
    // checked.
    DataDirectory second(other.path());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(second.Write("user.dat", std::to_string(i)).ok());
        engine::DealWithUnreadable(second, "user.dat", "saved game", why, at(times[0]));
    }
    EXPECT_EQ(ReadRaw(other.path() / "user.dat.unreadable-20261225T044111Z"), "0");
    EXPECT_EQ(ReadRaw(other.path() / "user.dat.unreadable-20261225T044111Z-2"), "1");
}

TEST(DataDirectoryDisk, RenameNeverReplacesAFile) {
    TempFolder temp;
    DataDirectory folder(temp.path());
    ASSERT_TRUE(folder.Write("a", "first").ok());
    ASSERT_TRUE(folder.Write("b", "second").ok());
    // A plain POSIX rename would silently replace the target, so this refusal has to come from the
    // folder class.
    EXPECT_FALSE(folder.Rename("a", "b").ok());
    EXPECT_EQ(ReadRaw(temp.path() / "b"), "second");
    ASSERT_TRUE(folder.Rename("a", "c").ok());
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"b", "c"}));
    // The source exists and is valid, so the failure comes from checking the new name as well as
    // the old one.
    EXPECT_FALSE(folder.Rename("c", "../escape").ok());
}

// The facade of the current world -------------------------------------------------------------

TEST(Preferences, ReachTheInstalledStoreOfTheCurrentWorld) {
    engine::World world;
    auto folder = std::make_shared<MemoryFolder>();
    // The World takes ownership of the store, while the test keeps its share of the folder to look
    // at what was written.
    engine::Preferences::Install(world, std::make_unique<PreferenceStore>(folder));
    // No World is passed: these calls act on the current one, which is the World constructed
    // above.
    engine::Preferences::SetInt("SoundOn", 1);
    engine::Preferences::SetString("email", "ada@example.com");
    EXPECT_EQ(engine::Preferences::GetInt("SoundOn"), 1);
    EXPECT_TRUE(engine::Preferences::HasKey("email"));
    engine::Preferences::Save();
    EXPECT_EQ(folder->Text("preferences.json").value_or(""),
              "{\"SoundOn\":1,\"email\":\"ada@example.com\"}");

    {
        // Becomes the current World for as long as it lives. When the scope ends the outer one is
        // current again, with its store untouched.
        engine::World inner;
        engine::Preferences::Install(inner, PreferenceStore::InMemory());
        EXPECT_FALSE(engine::Preferences::HasKey("email")) << "each world has its own store";
    }
    EXPECT_TRUE(engine::Preferences::HasKey("email"));
}

TEST(Preferences, TheDefaultStoreLivesInTheSettingsFolderAndSavesWhenTheWorldEnds) {
    TempFolder temp;
    ::setenv("BRAMO_DATA_DIR", (temp.path() / "data").c_str(), 1);
    ::setenv("BRAMO_CONFIG_DIR", (temp.path() / "config").c_str(), 1);
    {
        engine::World world;
        // Nothing was installed, so this first access uses the default store, placed by the
        // configuration override.
        engine::Preferences::SetInt("PlayerStart", 0);
        // Deleting a key that was never set does no harm and leaves no trace in the saved file.
        engine::Preferences::DeleteKey("Play");
        EXPECT_TRUE(engine::PersistentFolders::Data().Write("user.dat", "{}").ok());
    }
    ::unsetenv("BRAMO_DATA_DIR");
    ::unsetenv("BRAMO_CONFIG_DIR");
    // Save was never called: the file exists because the World wrote pending changes as it was
    // destroyed. The overrides stay set until then, and are cleared afterwards because the
    // environment is shared by every test in the process.
    EXPECT_EQ(ReadRaw(temp.path() / "config" / "preferences.json"), "{\"PlayerStart\":0}");
    EXPECT_EQ(ReadRaw(temp.path() / "data" / "user.dat"), "{}");
    EXPECT_EQ(Permissions(temp.path() / "config"), fs::perms::owner_all);
}

}  // namespace
}  // namespace platform_files_test
