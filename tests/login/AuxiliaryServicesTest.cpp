/*
 * Starts the login scene on a simulated device and checks the smaller services around the login:
 * requests, stored values, messages, panels and scene changes. The fixture launches once before
 * each test, and some tests launch again to see what a restart does with saved data. HTTP answers
 * are scripted on a client shared with the device, and SentTo reads back the requests. Services
 * act over frames, so tests script answers first, trigger the action, step the device and then
 * look at the outcome.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "LoginDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/platform/Preferences.h"
#include "game/account/Credentials.h"
#include "game/login/FirebaseAuthManager.h"
#include "game/login/GameManagers.h"
#include "game/login/LogManager.h"
#include "game/login/PasswordVisibilityToggle.h"
#include "game/login/UIDAndQorGoldClaimedDisplay.h"
#include "game/login/UIManager.h"
#include "game/login/WebRequestExample.h"
#include "game/login/getUserData.h"

using engine::Preferences;

namespace {

struct AuxiliaryServices : testing::Test {
    // Launch also runs one frame, so a test body begins with the login scene loaded and its
    // start-up requests possibly already sent.
    AuxiliaryServices() : device(client, ScriptedSettings()) { device.Launch(); }

    // The object is created in the running world, so the pointer must not be used after another
    // Launch, which destroys that world.
    engine::Text* NewText() const {
        return engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    }

    // Shared ownership lets a test script answers and read requests while the backend uses the
    // same client. It must stay declared before the device, whose constructor receives it.
    std::shared_ptr<engine::ScriptedHttpClient> client =
        std::make_shared<engine::ScriptedHttpClient>();
    LoginDevice device;
};

TEST_F(AuxiliaryServices, TheOlderLoginNeedsAStoredAddressAndSendsAForm) {
    auto* manager = engine::GameObject::Create("Auth")->AddComponent<FirebaseAuthManager>();
    manager->debugText = NewText();
    manager->accessCodeLoginField =
        engine::GameObject::Create("Code")->AddComponent<engine::InputField>();
    // The spaces around the code are deliberate: both the form and the stored credential must hold
    // it trimmed.
    manager->accessCodeLoginField->SetText(" CODE ");
    manager->Login();
    device.Step();
    EXPECT_EQ(manager->debugText->text, "Please enter both UID and Access code.");
    // With no address stored, the login must stop at the message and send nothing.
    EXPECT_TRUE(SentTo(*client, "/checkAccessCode").empty());

    Preferences::SetString("email", "runner@example.com");
    client->ScriptAnswer("/checkAccessCode", 200, R"({"success":true})");
    manager->Login();
    // These frames let the request go out and its scripted answer be handled before the results
    // are read.
    device.Step(2);
    const std::vector<engine::HttpRequest> sent = SentTo(*client, "/checkAccessCode");
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so field order matters, and the @ of the address must arrive
    // form-encoded as %40.
    EXPECT_EQ(sent[0].body,
              "email=runner%40example.com&code=CODE&game_name=kesh_torvo&ip_address=192.168.0.1");
    EXPECT_EQ(account::Credentials::ReadOrEmpty(account::kAccessCodeKey), "CODE");
    device.Step();
    EXPECT_EQ(device.SceneName(), "MainMenu");
}

TEST_F(AuxiliaryServices, TheSceneCarriesEveryServiceAndStillLogsInOnce) {
    EXPECT_NE(device.world->FindObjectOfType<FirebaseAuthManager>(true), nullptr);
    EXPECT_NE(device.world->FindObjectOfType<getUserData>(true), nullptr);
    EXPECT_NE(device.world->FindObjectOfType<WebRequestExample>(true), nullptr);
    EXPECT_NE(device.world->FindObjectOfType<References>(true), nullptr);
    EXPECT_NE(device.world->FindObjectOfType<UIDAndQorGoldClaimedDisplay>(true), nullptr);
    const auto* greeter = device.world->FindObjectOfType<GameManagers>(true);
    ASSERT_NE(greeter, nullptr);
    // The two spaces are what remains when the shared user name is empty: one stands before the
    // name and one after it.
    EXPECT_EQ(greeter->messageText->text, "Welcome,  In our game scene");

    int menus = 0;
    // The handler belongs to the world that exists when this is called. Launch builds a new world,
    // so counting must be set up again after each launch.
    const auto countMenus = [this, &menus] {
        device.world->AddSceneLoadedHandler([&menus](engine::Scene& scene, engine::LoadSceneMode) {
            menus += scene.name() == "MainMenu" ? 1 : 0;
        });
    };
    countMenus();
    client->ScriptAnswer("/checkAccessCode", 200, R"({"success":true,"user_id":"u-1"})");
    LoginUIAutehnticator& screen = device.login();
    // Remember me has to be on before the button is pressed, because the second half relies on
    // this login being saved for the next start.
    screen.rememberMeToggle->SetIsOn(true);
    screen.emailInputField->SetText("runner@example.com");
    screen.codeInputField->SetText("CODE");
    screen.loginBtn->onClick.Invoke();
    device.Step(5);
    // Several login services live in this scene, so a single press could otherwise trigger more
    // than one check.
    EXPECT_EQ(SentTo(*client, "/checkAccessCode").size(), 1u) << "one press, one check";
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(device.SceneName(), "MainMenu");

    // A remembered start goes on to the main menu once, however many services could.
    client->ScriptAnswer("/checkAccessCode", 200, R"({"success":true,"user_id":"u-1"})");
    // The device keeps its folder across launches, so this start finds the remembered login.
    // Launch runs a frame before the counter is attached; the expected count of one therefore
    // means the menu loads during the five steps that follow.
    device.Launch();
    menus = 0;
    countMenus();
    device.Step(5);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(device.SceneName(), "MainMenu");
}

TEST_F(AuxiliaryServices, TheDiagnosticRequestsLogWhatCameBack) {
    // Capturing starts before any step so that messages from the relaunched scene are included.
    const LogCapture log;
    device.Step();  // the fixture's start sent one already; it ends unanswered
    client->ScriptAnswer("/getGameData", 200, R"({"success":true})");
    client->ScriptAnswer("/handleBaseUser", 200, R"({"uid":"u-1"})");
    // The answers are scripted before this launch because the diagnostic request goes out as the
    // scene starts.
    device.Launch();
    device.world->FindObjectOfType<getUserData>(true)->CheckOrCreateUser("u 1", "1.2.3.4");
    device.Step(3);
    const std::vector<engine::HttpRequest> lookups = SentTo(*client, "/handleBaseUser");
    ASSERT_EQ(lookups.size(), 1u);
    // The space in the user id must be percent-encoded as %20, while the dots of the second
    // argument stay as they are.
    EXPECT_EQ(lookups[0].url, "https://backend.example.com/handleBaseUser?uid=u%201&ip=1.2.3.4");
    const std::vector<engine::HttpRequest> diagnostics = SentTo(*client, "/getGameData");
    ASSERT_FALSE(diagnostics.empty()) << "sent when the scene starts";
    // The fixture's own start sent an earlier request to the same path, so the last entry is the
    // one to inspect.
    EXPECT_EQ(diagnostics.back().url,
              "https://backend.example.com/getGameData?game_name=game_kesh_torvo");
    const std::vector<std::string> messages = log.Messages();
    // The answer is logged unparsed, as its raw body behind a fixed prefix.
    EXPECT_NE(std::find(messages.begin(), messages.end(), R"(Received: {"success":true})"),
              messages.end());
}

TEST_F(AuxiliaryServices, AWarningLineGoesThreeSecondsAfterTheFirstCall) {
    LogManager* manager = LogManager::Instance();
    ASSERT_NE(manager, nullptr) << "the login scene carries the warning line";
    const engine::GameObject& line = *manager->_warningText->gameObject();
    EXPECT_FALSE(line.activeSelf());
    manager->ShowWarningText("first");
    // The steps bracket the first call's deadline: at 60 frames a second, three seconds are 180
    // frames. After 90 + 89 = 179 the line must still show, and after 181 it must be gone. A timer
    // restarted by the second call would keep it up until frame 270.
    device.Step(90);
    manager->ShowWarningText("second");
    device.Step(89);
    EXPECT_TRUE(line.activeSelf());
    EXPECT_EQ(manager->_warningText->text, "second");
    device.Step(2);
    EXPECT_FALSE(line.activeSelf()) << "the first call's time ends the second message";
}

TEST_F(AuxiliaryServices, TheWelcomeLineUsesTheSharedName) {
    References::userName = "Runner";
    auto* greeter = engine::GameObject::Create("Greeter")->AddComponent<GameManagers>();
    // The text component is attached before the step, since the greeter needs somewhere to write
    // its message.
    greeter->messageText = NewText();
    device.Step();
    EXPECT_EQ(greeter->messageText->text, "Welcome, Runner In our game scene");
    // The name is static and outlives the world. Left set, it would change the welcome text that
    // another test expects with an empty name.
    References::userName.clear();
}

TEST_F(AuxiliaryServices, ThePanelSwitchShowsOnePanelAtATime) {
    UIManager& panels = *UIManager::Instance();
    // No frame is stepped between the calls and the checks, so a switch must take effect at once.
    // Both directions are tried because each opening has to hide the other panel as well as show
    // its own.
    panels.OpenRegistrationPanel();
    EXPECT_FALSE(panels.loginPanel->activeSelf());
    EXPECT_TRUE(panels.registrationPanel->activeSelf());
    panels.OpenLoginPanel();
    EXPECT_TRUE(panels.loginPanel->activeSelf());
    EXPECT_FALSE(panels.registrationPanel->activeSelf());
}

TEST_F(AuxiliaryServices, TheCodeFieldStartsMaskedWithOneButtonShown) {
    auto* toggle = device.world->FindObjectOfType<PasswordVisibilityToggle>(true);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->passwordInputField->contentType, engine::InputContentType::Password);
    EXPECT_TRUE(toggle->showPasswordButton->gameObject()->activeSelf());
    EXPECT_FALSE(toggle->hidePasswordButton->gameObject()->activeSelf());
    // The field is filled while masked, so the first button has to reveal existing text and the
    // second has to mask it again, one asterisk per character: "abc" becomes "***".
    toggle->passwordInputField->SetText("abc");
    toggle->showPasswordButton->onClick.Invoke();
    EXPECT_EQ(toggle->passwordInputField->displayText(), "abc");
    EXPECT_FALSE(toggle->showPasswordButton->gameObject()->activeSelf());
    EXPECT_TRUE(toggle->hidePasswordButton->gameObject()->activeSelf());
    toggle->hidePasswordButton->onClick.Invoke();
    EXPECT_EQ(toggle->passwordInputField->displayText(), "***");
}

TEST_F(AuxiliaryServices, TheLoginIsSkippedOnlyWithBothRememberAndAStoredCode) {
    // Either value alone must leave the player on the login screen; only the last row, with both,
    // may reach the menu.
    const struct {
        bool remember;
        bool code;
        const char* scene;
    } cases[] = {
        {true, false, "FirebaseLogin"}, {false, true, "FirebaseLogin"}, {true, true, "MainMenu"}};
    for (const auto& stored : cases) {
        // Preferences and credentials are separate stores and both survive a launch, so each must
        // be emptied or one row would leak into the next.
        Preferences::DeleteAll();
        account::Credentials::Delete(account::kAccessCodeKey);
        if (stored.remember) {
            Preferences::SetInt("remember", 1);
        }
        if (stored.code) {
            account::Credentials::Store(account::kAccessCodeKey, "CODE");
        }
        device.Launch();
        device.Step();
        EXPECT_EQ(device.SceneName(), stored.scene);
        // The fallback of -1 tells a missing entry apart from a stored 0, which must be written
        // whether or not the login was skipped.
        EXPECT_EQ(Preferences::GetInt("PlayerStart", -1), 0);
    }
}

}  // namespace
