/*
 * Takes the player profile from its creation to the application's quit against an in-memory folder
 * and a fake cloud, and ends with one test of the sound preference. The fixture builds the world,
 * the folder and a coin listener but leaves the profile to the first Profile::Instance() call in a
 * test, because that call reads the save file and the cloud holder. Files and cloud values
 * therefore have to be in place before it. From then on a change raises needSave, and world.Step()
 * turns the request into a write followed by an upload, which the tests count.
 */
#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/MemoryFolder.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Toasts.h"
#include "game/core/EventManager.h"
#include "game/core/Profile.h"
#include "game/core/UserSettings.h"

namespace profile_test {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The save file of a new record, byte for byte.
constexpr const char* kDefaultFile =
    "{\"noAds\":false,\"firstOpen\":true,\"rateShowed\":false,\"coins\":0,\"level\":1,"
    "\"currentSkin\":0,\"ownedSkins\":[],\"skinProgress\":0.0,\"unlockSkinIndex\":0,"
    "\"keyAmount\":0}";

// A stand-in for the cloud progress service: fixed holder values, uploads counted.
class FakeCloud : public CloudProgress {
public:
    // Filled by a test before the profile is created. The braced values in the tests follow the
    // order coins, level, skin, keys, skin progress, unlock index, so {120, 5, Chef, 2, 0.25, 3}
    // means 120 coins at level 5 with 2 keys.
    CloudProgressHolder holder;
    int uploads = 0;
    // What the profile held at each upload.
    std::vector<int> uploadedCoins;

    // Hands out a copy, so changing the holder afterwards does not alter what the profile has
    // already read.
    [[nodiscard]] CloudProgressHolder Holder() const override { return holder; }
    // Reads the coins back from the live profile during the call, so uploadedCoins tells which
    // state an upload would have carried, and not merely that one happened.
    void UploadData() override {
        ++uploads;
        uploadedCoins.push_back(Profile::Instance()->Coins());
    }
    // Nothing to fetch: the tests put the values straight into holder.
    void LoadData() override {}
};

// The live instance the lookup answers; null stands for "no service".
FakeCloud* liveCloud = nullptr;

// A plain function, since the profile is given its address. It reads the global pointer at each
// call, so setting or clearing that pointer switches the service on or off without registering
// again.
CloudProgress* FindFakeCloud() {
    return liveCloud;
}

// Counts OnCoinChange posts and remembers their senders.
struct CoinListener {
    std::vector<engine::Component*> senders;
    // Ignores the event and its payload, as it is registered for OnCoinChange alone. One entry is
    // added per post, in order of arrival, so repeated posts from one sender stay countable.
    void Handle(GameEvent, engine::Component* sender, const std::any&) {
        senders.push_back(sender);
    }
};

class ProfileTest : public ::testing::Test {
protected:
    // The order matters: the folder goes in before a test asks for the profile, so the save file
    // is looked up in memory, and the listener is added before that too, so the post made while
    // the profile takes the cloud's coins is caught.
    ProfileTest() {
        world.SetBuildList({"Gameplay"});
        world.LoadScene("Gameplay");
        world.Step();
        engine::PersistentFolders::Install(world, folder, std::make_shared<engine::MemoryFolder>());
        EventManager::Instance()->AddListener(GameEvent::OnCoinChange,
                                              OnEvent(&coins, &CoinListener::Handle));
    }
    // Runs while cloud still exists. Without it the lookup could hand the next test the address of
    // a destroyed fake.
    ~ProfileTest() override { liveCloud = nullptr; }

    // Call this before the first Profile::Instance() of a test; the holder is read as the profile
    // is created. A test that leaves it out runs without a cloud service.
    void UseCloud() {
        liveCloud = &cloud;
        Profile::SetCloudProgressLookup(&FindFakeCloud);
    }
    [[nodiscard]] std::string SavedFile() const {
        return folder->Text(Profile::SAVE_NAME).value_or("<none>");
    }

    engine::World world;
    std::shared_ptr<engine::MemoryFolder> folder = std::make_shared<engine::MemoryFolder>();
    FakeCloud cloud;
    CoinListener coins;
};

// Creation -------------------------------------------------------------------------------------

TEST_F(ProfileTest, FirstLaunchWithoutCloudServiceUsesDefaultsAndWritesThemNextFrame) {
    // The capture has to start before Instance(), because the warning is logged while the profile
    // is being created.
    LogCapture log;
    Profile* profile = Profile::Instance();
    EXPECT_THAT(log.Warnings(), ElementsAre("Cannot load game data!"));
    EXPECT_TRUE(profile->Initialized);
    // A missing file raises the save request by itself. Creation writes nothing, which the Exists
    // check below confirms; the defaults reach the folder in the next step.
    EXPECT_TRUE(profile->needSave);
    EXPECT_EQ(profile->Level(), 1);
    EXPECT_TRUE(profile->FirstOpen());
    EXPECT_THAT(coins.senders, IsEmpty()) << "without the service nothing sets the coins";
    EXPECT_FALSE(folder->Exists(Profile::SAVE_NAME));

    world.Step();
    EXPECT_EQ(SavedFile(), kDefaultFile);
    EXPECT_FALSE(profile->needSave);
}

TEST_F(ProfileTest, FirstLaunchTakesTheCloudValues) {
    UseCloud();
    cloud.holder = {120, 5, PlayerSkin::Chef, 2, 0.25f, 3};
    Profile* profile = Profile::Instance();
    EXPECT_EQ(profile->Level(), 5);
    EXPECT_EQ(profile->Coins(), 120);
    EXPECT_EQ(profile->CurrentSkin(), PlayerSkin::Chef);
    EXPECT_EQ(profile->KeyAmount(), 2);
    EXPECT_EQ(profile->SkinProgress(), 0.25f);
    EXPECT_EQ(profile->UnlockSkinIndex(), 3);
    // The holder carries no firstOpen value, so a player with cloud progress still counts as
    // opening the game for the first time here.
    EXPECT_TRUE(profile->FirstOpen());
    EXPECT_THAT(coins.senders, ElementsAre(profile)) << "taking the coins posts OnCoinChange";
    EXPECT_EQ(cloud.uploads, 0);

    world.Step();
    // Skins are written as numbers, Chef being 3. The progress 0.25 is exact in binary, so both
    // the equality above and this text hold without rounding.
    EXPECT_EQ(SavedFile(),
              "{\"noAds\":false,\"firstOpen\":true,\"rateShowed\":false,\"coins\":120,\"level\":5,"
              "\"currentSkin\":3,\"ownedSkins\":[],\"skinProgress\":0.25,\"unlockSkinIndex\":3,"
              "\"keyAmount\":2}");
    EXPECT_EQ(cloud.uploads, 1);
}

// Before its first load (and after a logout) the service's holder is all zeros.
TEST_F(ProfileTest, AnEmptyCloudHolderGivesTheFirstLevelWithoutAWarning) {
    UseCloud();
    LogCapture log;
    // The holder's level 0 is lifted to 1. The single warning is the one for the missing file, so
    // an empty holder is not reported as out of range.
    EXPECT_EQ(Profile::Instance()->Level(), 1);
    EXPECT_THAT(log.Warnings(), ElementsAre("Cannot load game data!"));
}

TEST_F(ProfileTest, CloudValuesOutOfRangeAreBroughtIntoRangeWithOneWarning) {
    UseCloud();
    // Four values are out of range: coins -5 becomes 0, level -2 becomes 1, skin 99 becomes
    // Default and keys -1 becomes 0. Progress 0.5 and index 2 are valid, so they are kept and must
    // not be named in the warning.
    cloud.holder = {-5, -2, static_cast<PlayerSkin>(99), -1, 0.5f, 2};
    LogCapture log;
    const UserData& data = Profile::Instance()->data;
    EXPECT_EQ(data.coins, 0);
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.currentSkin, PlayerSkin::Default);
    EXPECT_EQ(data.keyAmount, 0);
    EXPECT_EQ(data.skinProgress, 0.5f);
    EXPECT_EQ(data.unlockSkinIndex, 2);
    EXPECT_THAT(log.Warnings(),
                ElementsAre("Cannot load game data!",
                            HasSubstr("cloud progress held values out of range (coins, level, "
                                      "currentSkin, keyAmount)")));
}

TEST_F(ProfileTest, TheFileKeepsOnlyWhatTheCloudDoesNotHold) {
    // Each field that the cloud also holds gets a different value there, such as 9 coins here
    // against 40, so the result shows which source won. noAds, firstOpen, rateShowed and
    // ownedSkins exist in the file alone.
    ASSERT_TRUE(folder
                    ->Write("user.dat",
                            "{\"noAds\":true,\"firstOpen\":false,\"rateShowed\":true,\"coins\":9,"
                            "\"level\":2,\"currentSkin\":1,\"ownedSkins\":[1,3],"
                            "\"skinProgress\":0.5,\"unlockSkinIndex\":1,\"keyAmount\":1}")
                    .ok());
    UseCloud();
    cloud.holder = {40, 7, PlayerSkin::Mime, 0, 0.75f, 4};
    const UserData& data = Profile::Instance()->data;
    EXPECT_TRUE(data.noAds);
    EXPECT_FALSE(data.firstOpen);
    EXPECT_TRUE(data.rateShowed);
    EXPECT_THAT(data.ownedSkins, ElementsAre(PlayerSkin::Boxer, PlayerSkin::Chef));
    EXPECT_EQ(data.coins, 40);
    EXPECT_EQ(data.level, 7);
    EXPECT_EQ(data.currentSkin, PlayerSkin::Mime);
    // The cloud's 0 replaces the 1 key of the file: a zero counts as a value here, not as "nothing
    // known".
    EXPECT_EQ(data.keyAmount, 0);
    EXPECT_EQ(data.skinProgress, 0.75f);
    EXPECT_EQ(data.unlockSkinIndex, 4);
}

TEST_F(ProfileTest, WithoutTheCloudServiceTheFilesValuesStayAndARoundTripKeepsThem) {
    UserData saved;
    saved.noAds = true;
    // The largest 32-bit int has to survive as a number in the text, and 1/3 below has no exact
    // float or short decimal form, so it checks that progress is written with enough digits.
    saved.coins = 2'147'483'647;
    saved.level = 61;
    saved.currentSkin = PlayerSkin::Janitor;
    saved.ownedSkins = {PlayerSkin::Janitor, PlayerSkin::Boxer};
    saved.skinProgress = 1.0f / 3.0f;
    saved.unlockSkinIndex = 6;
    saved.keyAmount = 3;
    ASSERT_TRUE(folder->Write("user.dat", engine::ToJson(saved)).ok());

    LogCapture log;
    const UserData& data = Profile::Instance()->data;
    // Comparing the JSON texts covers all written fields at once, including the order of
    // ownedSkins.
    EXPECT_EQ(engine::ToJson(data), engine::ToJson(saved));
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

// A JSON object with missing or unreadable fields keeps the fields that can be read, while text
// that is no object gives plain defaults. Either way the log gets one line naming the cause.
TEST_F(ProfileTest, AnUnusableFileGivesDefaultsAndOneLogLine) {
    struct Case {
        std::string text;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"{\"level\":7}", "missing: noAds, firstOpen, rateShowed, coins, currentSkin"},
        {"{\"level\":7,\"coins\":\"many\",\"ownedSkins\":[1,\"x\"],\"noAds\":false,"
         "\"firstOpen\":true,\"rateShowed\":false,\"currentSkin\":0,\"skinProgress\":0,"
         "\"unlockSkinIndex\":0,\"keyAmount\":0}",
         "unreadable: coins, ownedSkins"},
        {"not json", "not JSON"},
        {"", "not JSON"},
        {"[1,2]", "expected a JSON object"},
        {std::string(1024 * 1024, '['), "nests deeper"},
    };
    for (const Case& c : cases) {
        // A new world for each case makes Profile::Instance() create a profile anew from that
        // case's file, and not answer with the one loaded before.
        engine::World fresh;
        auto file = std::make_shared<engine::MemoryFolder>();
        engine::PersistentFolders::Install(fresh, file, std::make_shared<engine::MemoryFolder>());
        ASSERT_TRUE(file->Write("user.dat", c.text).ok());
        LogCapture log;
        const Profile* profile = Profile::Instance();
        ASSERT_THAT(log.Warnings(), ElementsAre(HasSubstr(c.logged))) << c.text.substr(0, 30);
        // The first two texts are objects with a readable level 7, which survives the bad fields
        // around it. The other four yield no object at all, hence the default level 1.
        const int expectedLevel = c.text.starts_with("{") ? 7 : 1;
        EXPECT_EQ(profile->Level(), expectedLevel) << c.text.substr(0, 30);
        EXPECT_EQ(profile->Coins(), 0);
        EXPECT_THAT(profile->data.ownedSkins, IsEmpty());
        EXPECT_TRUE(profile->FirstOpen());
    }
}

TEST_F(ProfileTest, AFileThatCannotBeReadIsSetAsideOnceReportedAndAFreshOneStarted) {
    // A text cut off midway, two valid JSON values that are not objects, and a file one byte
    // longer than the read limit. All four take the same path.
    const std::vector<std::string> unreadable = {
        "{\"level\":40,\"coins\":",
        "[40]",
        "\"user\"",
        std::string(engine::kDefaultReadLimit + 1, ' '),
    };
    for (const std::string& text : unreadable) {
        engine::World fresh;
        auto file = std::make_shared<engine::MemoryFolder>();
        engine::PersistentFolders::Install(fresh, file, std::make_shared<engine::MemoryFolder>());
        ASSERT_TRUE(file->Write("user.dat", text).ok());
        LogCapture log;
        const Profile* profile = Profile::Instance();
        EXPECT_EQ(profile->Level(), 1);
        // Listed before any step, so the original has already been renamed or moved: the set-aside
        // name is the sole entry and user.dat is free for the fresh file.
        const std::vector<std::string> names = file->List();
        ASSERT_THAT(names, ElementsAre(::testing::StartsWith("user.dat.unreadable-")))
            << text.substr(0, 20);
        EXPECT_EQ(file->Text(names[0]), text) << "the set-aside copy holds every byte";
        ASSERT_THAT(log.Warnings(), ElementsAre(HasSubstr(names[0])));
        ASSERT_NE(engine::Toasts::current(), nullptr);
        EXPECT_THAT(engine::Toasts::current()->message, HasSubstr(names[0]));
        EXPECT_EQ(engine::Toasts::Of(fresh).size(), 1u);

        // The profile runs on defaults after the file was set aside, and this step writes them
        // under the usual name. The copy must come through that write unchanged.
        fresh.Step();
        EXPECT_EQ(file->Text("user.dat"), kDefaultFile);
        EXPECT_EQ(file->Text(names[0]), text);
    }
}

TEST_F(ProfileTest, AFileThatCannotBeOpenedIsNeverWrittenOverButTheCloudStillGetsTheProgress) {
    const std::string kept = "{\"level\":40}";
    ASSERT_TRUE(folder->Write("user.dat", kept).ok());
    // The file exists but opening it fails, so its contents are unknown. That differs from
    // unreadable text: nothing may be set aside or replaced, as the progress in it could still be
    // good.
    folder->unopenable.insert("user.dat");
    UseCloud();
    cloud.holder = {10, 3, PlayerSkin::Default, 0, 0.0f, 0};
    LogCapture log;
    Profile* profile = Profile::Instance();
    EXPECT_EQ(profile->Level(), 3);
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("left as it is")));
    ASSERT_NE(engine::Toasts::current(), nullptr);
    EXPECT_THAT(engine::Toasts::current()->message, HasSubstr("could not be opened"));

    world.Step();
    profile->SetCoins(50);
    world.Step();
    world.SetApplicationPaused(true);
    world.Quit();
    EXPECT_EQ(folder->Text("user.dat"), kept);
    EXPECT_EQ(folder->List(), std::vector<std::string>{"user.dat"});
    // One upload for each of the two steps and one for the pause; quitting adds none. Holding back
    // the file write therefore does not hold back the cloud.
    EXPECT_EQ(cloud.uploads, 3);
    EXPECT_THAT(log.Warnings(), SizeIs(1)) << "held, not failing: nothing more is logged";

    // Once the file is gone (the login clears it), saving resumes.
    Profile::ClearUserData();
    // The 50 coins set while the file was held stayed in memory, so the first successful save
    // writes them.
    EXPECT_TRUE(profile->SaveData());
    EXPECT_THAT(SavedFile(), HasSubstr("\"coins\":50,"));
}

TEST_F(ProfileTest, SavedValuesOutOfRangeAreBroughtIntoRangeWithOneWarning) {
    // Every number is out of range: the level is the smallest 32-bit int, and 1e39 lies above the
    // largest float (about 3.4e38), so it ends at kMaxSkinProgress. Of the owned skins 99 and -1
    // are unknown and 0 is the default, which leaves 1 and 6.
    ASSERT_TRUE(folder
                    ->Write("user.dat",
                            "{\"noAds\":false,\"firstOpen\":true,\"rateShowed\":false,"
                            "\"coins\":-5,\"level\":-2147483648,\"currentSkin\":99,"
                            "\"ownedSkins\":[1,99,0,-1,6],\"skinProgress\":1e39,"
                            "\"unlockSkinIndex\":-3,\"keyAmount\":-1}")
                    .ok());
    LogCapture log;
    const UserData& data = Profile::Instance()->data;
    EXPECT_EQ(data.coins, 0);
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.currentSkin, PlayerSkin::Default);
    EXPECT_THAT(data.ownedSkins, ElementsAre(PlayerSkin::Boxer, PlayerSkin::Janitor));
    EXPECT_EQ(data.skinProgress, kMaxSkinProgress);
    EXPECT_EQ(data.unlockSkinIndex, 0);
    EXPECT_EQ(data.keyAmount, 0);
    EXPECT_THAT(log.Warnings(),
                ElementsAre(HasSubstr("coins, level, currentSkin, ownedSkins, skinProgress, "
                                      "unlockSkinIndex, keyAmount")));
    // What is written reads back as it is.
    world.Step();
    UserData reread;
    ASSERT_TRUE(engine::FromJson(SavedFile(), reread).ok());
    EXPECT_EQ(engine::ToJson(reread), engine::ToJson(data));
    // Correcting is idempotent: values that went through BringIntoRange once need no further
    // change, so the warning does not come back at the next launch.
    EXPECT_TRUE(BringIntoRange(reread).empty());
}

TEST_F(ProfileTest, ProgressValuesAtTheEdgesOfTheirRangeAreKept) {
    // Progress slightly above 1 is legal, up to kMaxSkinProgress. An empty result means that no
    // field was changed, so these values are not trimmed to 1.
    for (const float progress : {0.0f, 1.0f, 1.0000001f, kMaxSkinProgress}) {
        UserData data;
        data.skinProgress = progress;
        EXPECT_TRUE(BringIntoRange(data).empty()) << progress;
        EXPECT_EQ(data.skinProgress, progress);
    }
    UserData negative;
    negative.skinProgress = -0.5f;
    EXPECT_THAT(BringIntoRange(negative), ElementsAre("skinProgress"));
    EXPECT_EQ(negative.skinProgress, 0.0f);
}

// Changes and saves ----------------------------------------------------------------------------

TEST_F(ProfileTest, EverySetterStoresAndRequestsASave) {
    Profile* profile = Profile::Instance();
    // The lambdas capture nothing and so convert to plain function pointers. Each row pairs a
    // change with the getter that must show it.
    struct Case {
        const char* name;
        void (*change)(Profile&);
        bool (*check)(const Profile&);
    };
    const std::vector<Case> cases = {
        {"RateShowed", [](Profile& p) { p.SetRateShowed(true); },
         [](const Profile& p) { return p.RateShowed(); }},
        {"NoAds", [](Profile& p) { p.SetNoAds(true); }, [](const Profile& p) { return p.NoAds(); }},
        {"Coins", [](Profile& p) { p.SetCoins(30); },
         [](const Profile& p) { return p.Coins() == 30; }},
        {"Level", [](Profile& p) { p.SetLevel(12); },
         [](const Profile& p) { return p.Level() == 12; }},
        {"CurrentSkin", [](Profile& p) { p.SetCurrentSkin(PlayerSkin::Thief); },
         [](const Profile& p) { return p.CurrentSkin() == PlayerSkin::Thief; }},
        {"SkinProgress", [](Profile& p) { p.SetSkinProgress(0.5f); },
         [](const Profile& p) { return p.SkinProgress() == 0.5f; }},
        {"KeyAmount", [](Profile& p) { p.SetKeyAmount(3); },
         [](const Profile& p) { return p.KeyAmount() == 3; }},
        {"CreateNewSkinProgress",
         [](Profile& p) {
             // Written straight into data, since a setter would raise needSave on its own and hide
             // whether CreateNewSkinProgress does. The call then resets 0.9 to 0 and moves the
             // unlock index from 0 to 1.
             p.data.skinProgress = 0.9f;
             p.CreateNewSkinProgress();
         },
         [](const Profile& p) { return p.SkinProgress() == 0.0f && p.UnlockSkinIndex() == 1; }},
        {"RequestSave", [](Profile& p) { p.RequestSave(); }, [](const Profile&) { return true; }},
    };
    for (const Case& c : cases) {
        // The step carries out the save left by the creation or the previous row, so needSave
        // starts false and has to be raised by this row's change.
        world.Step();
        ASSERT_FALSE(profile->needSave);
        c.change(*profile);
        EXPECT_TRUE(c.check(*profile)) << c.name;
        EXPECT_TRUE(profile->needSave) << c.name;
    }
}

TEST_F(ProfileTest, TwoCoinChangesInOneFrameGiveTwoPostsOneWriteAndOneUpload) {
    UseCloud();
    Profile* profile = Profile::Instance();
    world.Step();
    // Creating the profile with a cloud already posted once, so the list is emptied; likewise the
    // write and upload counts are taken as baselines after the first step.
    coins.senders.clear();
    const int writes = folder->writeCount();
    const int uploads = cloud.uploads;

    profile->SetCoins(profile->Coins() + 10);
    profile->SetCoins(profile->Coins() + 5);
    EXPECT_THAT(coins.senders, ElementsAre(profile, profile));
    world.Step();
    // A second step with nothing requested must not write or upload again; 0 + 10 + 5 gives the 15
    // coins expected below.
    world.Step();
    EXPECT_EQ(folder->writeCount(), writes + 1);
    EXPECT_EQ(cloud.uploads, uploads + 1);
    EXPECT_EQ(cloud.uploadedCoins.back(), 15) << "the upload follows the write of the frame";
    EXPECT_THAT(SavedFile(), HasSubstr("\"coins\":15,"));
}

// ownedSkins is a list, not a set: unlocking appends without looking for the skin, and the save
// keeps both entries as [1,1]. OwnedSkin looks in that list alone, so it is false even for
// Default.
TEST_F(ProfileTest, UnlockingAnOwnedSkinAddsItAgain) {
    Profile* profile = Profile::Instance();
    profile->UnlockSkin(PlayerSkin::Boxer);
    profile->UnlockSkin(PlayerSkin::Boxer);
    EXPECT_EQ(profile->CurrentSkin(), PlayerSkin::Boxer);
    EXPECT_THAT(profile->data.ownedSkins, ElementsAre(PlayerSkin::Boxer, PlayerSkin::Boxer));
    EXPECT_TRUE(profile->OwnedSkin(PlayerSkin::Boxer));
    EXPECT_FALSE(profile->OwnedSkin(PlayerSkin::Thief));
    EXPECT_FALSE(profile->OwnedSkin(PlayerSkin::Default));
    world.Step();
    EXPECT_THAT(SavedFile(), HasSubstr("\"currentSkin\":1,\"ownedSkins\":[1,1],"));
}

TEST_F(ProfileTest, ClearingDeletesTheFileAndTheNextSaveRecreatesIt) {
    Profile* profile = Profile::Instance();
    profile->SetLevel(9);
    world.Step();
    ASSERT_TRUE(folder->Exists("user.dat"));

    // Deletes the file and leaves both the profile in memory and its request flag alone. To bring
    // the file back, a save has to be requested afterwards.
    Profile::ClearUserData();
    EXPECT_FALSE(folder->Exists("user.dat"));
    EXPECT_EQ(profile->Level(), 9) << "the profile in memory is unchanged";
    world.Step();
    EXPECT_FALSE(folder->Exists("user.dat")) << "nothing saves without a request";

    profile->RequestSave();
    world.Step();
    EXPECT_THAT(SavedFile(), HasSubstr("\"level\":9,"));
}

TEST_F(ProfileTest, AFailingWriteKeepsTheRequestAndIsLoggedOnce) {
    UseCloud();
    Profile* profile = Profile::Instance();
    // Set after the profile exists but before the first step, so the save requested at creation is
    // the one that fails.
    folder->failWrites = "disk full";
    LogCapture log;
    world.Step();
    world.Step();
    EXPECT_TRUE(profile->needSave);
    EXPECT_FALSE(folder->Exists("user.dat"));
    EXPECT_EQ(cloud.uploads, 0) << "nothing is uploaded before it is saved";
    EXPECT_THAT(log.Warnings(), ElementsAre("Cannot save game data: disk full"));

    // No new request is made here: needSave stayed true through the failures, so the next step
    // writes and then uploads.
    folder->failWrites.reset();
    world.Step();
    EXPECT_FALSE(profile->needSave);
    EXPECT_TRUE(folder->Exists("user.dat"));
    EXPECT_EQ(cloud.uploads, 1);
}

// Application notifications --------------------------------------------------------------------

TEST_F(ProfileTest, GoingToTheBackgroundSavesAndUploadsWhateverTheRequest) {
    UseCloud();
    Profile* profile = Profile::Instance();
    world.Step();
    ASSERT_FALSE(profile->needSave);
    const int writes = folder->writeCount();

    world.SetApplicationPaused(true);
    EXPECT_EQ(folder->writeCount(), writes + 1);
    // The first upload came from the step after creation, the second from the pause, although
    // needSave was false by then.
    EXPECT_EQ(cloud.uploads, 2);
    world.SetApplicationPaused(false);
    EXPECT_EQ(folder->writeCount(), writes + 1) << "coming back does nothing";
    EXPECT_EQ(cloud.uploads, 2);
}

TEST_F(ProfileTest, QuittingWritesFirstOpenFalseWithoutUploadAndKeepsTheProfileReachable) {
    UseCloud();
    Profile* profile = Profile::Instance();
    world.Step();
    const int uploads = cloud.uploads;

    // Quitting clears firstOpen in memory and then in the file, so the next launch is no longer a
    // first one. It writes locally and leaves the cloud alone.
    world.Quit();
    EXPECT_THAT(SavedFile(), HasSubstr("\"firstOpen\":false,"));
    EXPECT_FALSE(profile->FirstOpen());
    EXPECT_EQ(cloud.uploads, uploads);
    EXPECT_EQ(Profile::Instance(), profile);

    // The bus has shut down by now; changing the coins must not reach it.
    LogCapture log;
    // Instance() still answers the same object after the quit, so late callers can change and read
    // it.
    profile->SetCoins(3);
    EXPECT_EQ(profile->Coins(), 3);
}

// The sound switch -----------------------------------------------------------------------------

TEST(UserSettings, SoundOnReadsTrueWhateverIsWrittenAndTheWriteIsStored) {
    engine::World world;
    engine::PreferenceStore& store =
        engine::Preferences::Install(world, engine::PreferenceStore::InMemory());
    UserSettings* settings = UserSettings::Instance();
    EXPECT_TRUE(settings->soundOn);
    EXPECT_TRUE(settings->SoundOn());
    // Reading the setting stores no default. Further down, the fallback -1 tells a missing key
    // from a stored 0.
    EXPECT_FALSE(store.HasKey("SoundOn"));

    settings->SetSoundOn(false);
    EXPECT_FALSE(settings->soundOn);
    EXPECT_TRUE(settings->SoundOn()) << "kept on purpose: sound always plays";
    EXPECT_EQ(store.GetInt("SoundOn", -1), 0);
    settings->SetSoundOn(true);
    EXPECT_EQ(store.GetInt("SoundOn", -1), 1);
}

}  // namespace profile_test
