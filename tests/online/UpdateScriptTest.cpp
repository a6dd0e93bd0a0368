/*
 * Loads the main menu on a made-up device with scripted answers and checks what its version check
 * then does: which request it sends, what it logs, and whether it shows the update panel and stops
 * time. Further tests drive the same component's store button, network probe and network settings
 * call, and the last one tests the search for a settings program alone. MenuDevice must have its
 * answers scripted before OpenMenu, because the check runs while the menu loads and steps.
 */
#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ProgressWorld.h"
#include "TempFolder.h"
#include "engine/core/Time.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/routines/Routines.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/online/UpdateScript.h"

namespace {

using engine::HostAddress;

// The version requests among everything the menu sent.
std::vector<engine::HttpRequest> VersionRequests(const engine::ScriptedHttpClient& client) {
    std::vector<engine::HttpRequest> sent;
    for (const engine::HttpRequest& request : client.requests()) {
        // The question mark ends the path, so a longer path with the same beginning does not
        // match.
        if (request.url.find("/getGameData?") != std::string::npos) {
            sent.push_back(request);
        }
    }
    return sent;
}

bool Logged(const LogCapture& log, std::string_view text) {
    for (const std::string& line : log.Messages()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The menu scene on a device with these addresses and this installed version.
struct MenuDevice {
    // The resolver and the installed version go in before the scene loads, since the version check
    // reads both as it runs. The two frames after that let the request be sent and its answer be
    // handled.
    void OpenMenu(engine::HostAddressLookup addresses, std::string installed = "0.2.0") {
        engine::DeviceInfo::InstallResolver(
            world.screens.world(),
            std::make_unique<engine::FixedHostResolver>(std::move(addresses)));
        engine::DeviceInfo::SetAppVersion(world.screens.world(), std::move(installed));
        world.screens.Load("MainMenu");
        world.Step(2);
    }
    void OpenMenu() { OpenMenu({{{HostAddress::Family::IPv4, "192.168.1.20"}}, ""}); }
    void AnswerVersion(std::string_view version, bool updateStatus) {
        // In a format string doubled braces stand for single ones, so the six at the end close the
        // three objects. The flag is written as a bare true or false, which is valid JSON.
        client->ScriptAnswer("/getGameData", 200,
                             fmt::format(R"({{"success":true,"data":{{"admin_flags":)"
                                         R"({{"version":"{}","updateStatus":{}}}}}}})",
                                         version, updateStatus));
    }
    // Valid only after OpenMenu, as the menu scene brings the component.
    [[nodiscard]] UpdateScript& check() const { return *UpdateScript::instance(); }

    // Declared before the world, because members are initialised in order and the world takes the
    // client.
    std::shared_ptr<engine::ScriptedHttpClient> client =
        std::make_shared<engine::ScriptedHttpClient>();
    ProgressWorld world{client};
};

// Gives each test its own device; the tests that loop over cases build one per case instead, so no
// answer or scene carries over.
class VersionCheck : public ::testing::Test, protected MenuDevice {};

TEST(VersionCheckVerdict, OnlyADifferentListedVersionStopsTheGame) {
    struct Case {
        const char* listed;
        bool updateStatus;
        bool stops;
    };
    // The installed version is 0.2.0 in each case. An older listed version stops the game just as
    // a newer one would, and a trailing space already counts as different. In the last case the
    // set flag lets the game go on although 0.3.0 differs.
    const Case cases[] = {
        {"0.2.0", false, false},
        {"0.1.9", false, true},
        {"0.2.0 ", false, true},
        {"0.3.0", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.listed << " " << c.updateStatus);
        MenuDevice device;
        device.AnswerVersion(c.listed, c.updateStatus);
        // The IPv6 address comes first, so taking simply the first address would fail the test.
        device.OpenMenu(
            {{{HostAddress::Family::IPv6, "fe80::1"}, {HostAddress::Family::IPv4, "10.0.0.7"}}, ""},
            "0.2.0");
        const UpdateScript& script = device.check();
        EXPECT_EQ(script.ipAddress, "10.0.0.7") << "the first IPv4 address";
        EXPECT_EQ(script.currentGameVersion, "0.2.0");
        ASSERT_EQ(VersionRequests(*device.client).size(), 1u);
        EXPECT_EQ(VersionRequests(*device.client)[0].url,
                  "https://backend.example.com/getGameData?game_name=game_bramo");
        EXPECT_EQ(script.updateHere->activeSelf(), c.stops);
        EXPECT_EQ(script.updateButton->activeSelf(), c.stops);
        // The last case expects 1 after two cases that stopped time, so it also shows that a stop
        // does not leak into the next world.
        EXPECT_EQ(engine::Time::timeScale(), c.stops ? 0.0f : 1.0f);
        EXPECT_EQ(
            script.errorText->text,
            c.stops ? "The game is out of date. \r\nPlease update it to the new version." : "");
    }
}

TEST_F(VersionCheck, WithoutAnIPv4AddressNoRequestIsMade) {
    // The capture starts before the menu opens, as the message is logged while it loads.
    const LogCapture log;
    OpenMenu({{{HostAddress::Family::IPv6, "::1"}}, ""});
    EXPECT_TRUE(VersionRequests(*client).empty());
    EXPECT_TRUE(check().ipAddress.empty());
    EXPECT_TRUE(Logged(log, "No network adapters with an IPv4 address in the system!"));
}

TEST_F(VersionCheck, AResolverFailureIsLoggedAndNoRequestIsMade) {
    const LogCapture log;
    // The second field is the resolver's error text; the other tests leave it empty to mean
    // success.
    OpenMenu({{}, "Name or service not known"});
    EXPECT_TRUE(VersionRequests(*client).empty());
    EXPECT_TRUE(Logged(log, "SocketException: Name or service not known"));
}

TEST(VersionCheckVerdict, AnswersWithoutTheVersionRecordChangeNothing) {
    // The record is missing at each depth in turn: no data, empty data, a null record, an array at
    // the top, and text that is not JSON. All must end in the same message.
    for (const char* answer : {R"({"success":true})", R"({"success":true,"data":{}})",
                               R"({"data":{"admin_flags":null}})", "[1]", "not json"}) {
        SCOPED_TRACE(answer);
        MenuDevice device;
        device.client->ScriptAnswer("/getGameData", 200, answer);
        const LogCapture log;
        device.OpenMenu();
        EXPECT_TRUE(Logged(log, "Invalid response structure or null data."));
        EXPECT_FALSE(device.check().updateHere->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(VersionCheck, AFailedRequestIsLoggedAndTheGameGoesOn) {
    // Scripts the whole response, since a failure needs its own outcome and error text; the log
    // line repeats that text.
    client->Script("/getGameData", {engine::HttpOutcome::ProtocolError, 404, "", "HTTP 404"});
    const LogCapture log;
    OpenMenu();
    EXPECT_TRUE(Logged(log, "Error fetching game version: HTTP 404"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(VersionCheck, TheCheckRunsOncePerRun) {
    AnswerVersion("0.2.0", false);
    OpenMenu();
    // The second load builds the menu again in the same world, so the check has to remember across
    // scenes that it already ran.
    world.screens.Load("MainMenu");
    world.Step(2);
    EXPECT_EQ(VersionRequests(*client).size(), 1u);
}

TEST_F(VersionCheck, TheUpdateButtonOpensTheStorePageOfTheApp) {
    // 0.1.0 differs from the installed 0.2.0 and the flag is off, so the update panel shows and
    // its button can be clicked.
    AnswerVersion("0.1.0", false);
    auto& opened = engine::OpenAddress::Install(world.screens.world(),
                                                std::make_unique<engine::AddressRecorder>());
    OpenMenu();
    ASSERT_TRUE(check().updateHere->activeInHierarchy());
    world.screens.Click(*check().updateButton->GetComponent<engine::Button>());
    ASSERT_EQ(opened.opened().size(), 1u);
    EXPECT_EQ(opened.opened()[0], "https://store.example.com/app?id=com.Kelvastor.Bramo");
}

TEST_F(VersionCheck, TheNetworkProbeAsksTheWebSiteWithinFiveSeconds) {
    AnswerVersion("0.2.0", false);
    OpenMenu();
    std::vector<bool> answers;
    // Only one answer is scripted for the site. The first probe takes it and reports true; the
    // second finds none left and reports false.
    client->ScriptAnswer("/", 200, "<html>");
    engine::StartRoutine(check(), check().checkNet([&](bool up) { answers.push_back(up); }));
    world.Step(2);
    engine::StartRoutine(check(), check().checkNet([&](bool up) { answers.push_back(up); }));
    world.Step(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // The last request is the second probe, the one that failed.
    const engine::HttpRequest& probe = client->requests().back();
    EXPECT_EQ(probe.url, "https://site.example.com/");
    EXPECT_TRUE(probe.headers.empty()) << "the probe carries no key";
    EXPECT_EQ(probe.limits.total, std::chrono::milliseconds(5'000));
}

TEST_F(VersionCheck, WirelessSettingsGoThroughTheBridgeToTheDesktopsProgram) {
    AnswerVersion("0.2.0", false);
    OpenMenu();
    const TempFolder programs("bramo-programs");
    const std::filesystem::path marker = programs.path() / "opened";
    {
        // The inner block closes the file before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(programs.path() / "nm-connection-editor");
        script << "#!/bin/sh\necho \"$#\" > '" << marker.string() << "'\n";
    }
    std::filesystem::permissions(programs.path() / "nm-connection-editor",
                                 std::filesystem::perms::owner_all);
    engine::OpenNetworkSettingsOnStartActivity(world.screens.world(), {programs.path()});
    // Drops the calls recorded so far, so the indices below count from the settings call.
    engine::AndroidBridge::ClearCalls(world.screens.world());

    check().OpenInternetSettings();
    const std::vector<engine::AndroidCall> calls =
        engine::AndroidBridge::Calls(world.screens.world());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].className, "android.content.Intent");
    EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), "android.settings.WIRELESS_SETTINGS");
    EXPECT_EQ(calls[1].className, "android.app.Activity");
    EXPECT_EQ(calls[1].method, "startActivity");
    // The activity must be started with the very intent created by the first call, not merely with
    // one of the same class.
    EXPECT_EQ(std::get<engine::AndroidObjectPtr>(calls[1].args.at(0))->id(), calls[0].objectId);
    // The program runs as a process of its own, so the test waits for its marker, for 2,000 sleeps
    // of at least a millisecond.
    for (int i = 0; i < 2'000 && !std::filesystem::exists(marker); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(std::filesystem::exists(marker)) << "the program ran";
    std::ifstream arguments(marker);
    std::string count;
    arguments >> count;
    EXPECT_EQ(count, "0") << "with its fixed arguments only";
}

TEST(NetworkSettingsCommand, TheFirstKnownProgramWinsAndOthersAreIgnored) {
    const TempFolder programs("bramo-programs");
    const auto make = [&](const char* name, std::filesystem::perms perms) {
        // The unnamed stream closes at the end of this statement, before the permissions change.
        std::ofstream(programs.path() / name) << "#!/bin/sh\n";
        std::filesystem::permissions(programs.path() / name, perms);
    };
    EXPECT_FALSE(engine::FindNetworkSettingsCommand({programs.path()}));
    make("nm-connection-editor", std::filesystem::perms::owner_all);
    // Readable but not executable, so it must be passed over.
    make("gnome-control-center", std::filesystem::perms::owner_read);
    // Executable, but its name is not a known one, so it must not be picked.
    make("network-manager-hack", std::filesystem::perms::owner_all);
    std::optional<engine::SettingsCommand> found =
        engine::FindNetworkSettingsCommand({programs.path()});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->program.filename(), "nm-connection-editor")
        << "one that cannot run is skipped";
    // Made last and yet found first: the order of the known names decides, not the order in which
    // the files appeared.
    make("systemsettings", std::filesystem::perms::owner_all);
    found = engine::FindNetworkSettingsCommand({programs.path()});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->program.filename(), "systemsettings");
    EXPECT_EQ(found->arguments, (std::vector<std::string>{"kcm_networkmanagement"}));
}

}  // namespace
