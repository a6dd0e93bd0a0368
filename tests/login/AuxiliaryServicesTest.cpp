#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "LoginDevice.h"
#include "engine/core/GameObject.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/platform/Preferences.h"
#include "game/account/Credentials.h"
#include "game/login/FirebaseAuthManager.h"
#include "game/login/GameManagers.h"
#include "game/login/LogManager.h"
#include "game/login/PasswordVisibilityToggle.h"
#include "game/login/UIManager.h"
#include "game/login/WebRequestExample.h"
#include "game/login/getUserData.h"

using engine::Preferences;

namespace {

struct AuxiliaryServices : testing::Test {
    AuxiliaryServices() : device(client, ScriptedSettings()) { device.Launch(); }

    engine::Text* NewText() const {
        return engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    }

    std::shared_ptr<engine::ScriptedHttpClient> client =
        std::make_shared<engine::ScriptedHttpClient>();
    LoginDevice device;
};

TEST_F(AuxiliaryServices, TheOlderLoginNeedsAStoredAddressAndSendsAForm) {
    auto* manager = engine::GameObject::Create("Auth")->AddComponent<FirebaseAuthManager>();
    manager->debugText = NewText();
    manager->accessCodeLoginField =
        engine::GameObject::Create("Code")->AddComponent<engine::InputField>();
    manager->accessCodeLoginField->SetText(" CODE ");
    manager->Login();
    device.Step();
    EXPECT_EQ(manager->debugText->text, "Please enter both UID and Access code.");
    EXPECT_TRUE(client->requests().empty());

    Preferences::SetString("email", "runner@example.com");
    client->ScriptAnswer("/checkAccessCode", 200, R"({"success":true})");
    manager->Login();
    device.Step(2);
    ASSERT_EQ(client->requests().size(), 1u);
    EXPECT_EQ(client->requests()[0].body,
              "email=runner%40example.com&code=CODE&game_name=kesh_torvo&ip_address=192.168.0.1");
    EXPECT_EQ(account::Credentials::ReadOrEmpty(account::kAccessCodeKey), "CODE");
    device.Step();
    EXPECT_EQ(device.SceneName(), "MainMenu");
}

TEST_F(AuxiliaryServices, TheDiagnosticRequestsLogWhatCameBack) {
    const LogCapture log;
    client->ScriptAnswer("/getGameData", 200, R"({"success":true})");
    client->ScriptAnswer("/handleBaseUser", 200, R"({"uid":"u-1"})");
    engine::GameObject::Create("Diagnostic")->AddComponent<WebRequestExample>();
    engine::GameObject::Create("Lookup")->AddComponent<getUserData>()->CheckOrCreateUser("u 1",
                                                                                         "1.2.3.4");
    device.Step(3);
    ASSERT_EQ(client->requests().size(), 2u);
    EXPECT_EQ(client->requests()[0].url,
              "https://backend.example.com/handleBaseUser?uid=u%201&ip=1.2.3.4");
    EXPECT_EQ(client->requests()[1].url,
              "https://backend.example.com/getGameData?game_name=game_kesh_torvo");
    const std::vector<std::string> messages = log.Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), R"(Received: {"success":true})"),
              messages.end());
}

TEST_F(AuxiliaryServices, AWarningLineGoesThreeSecondsAfterTheFirstCall) {
    LogManager* manager = LogManager::Instance();
    ASSERT_NE(manager, nullptr) << "the login scene carries the warning line";
    const engine::GameObject& line = *manager->_warningText->gameObject();
    EXPECT_FALSE(line.activeSelf());
    manager->ShowWarningText("first");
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
    greeter->messageText = NewText();
    device.Step();
    EXPECT_EQ(greeter->messageText->text, "Welcome, Runner In our game scene");
    References::userName.clear();
}

TEST_F(AuxiliaryServices, ThePanelSwitchShowsOnePanelAtATime) {
    UIManager& panels = *UIManager::Instance();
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
    toggle->passwordInputField->SetText("abc");
    toggle->showPasswordButton->onClick.Invoke();
    EXPECT_EQ(toggle->passwordInputField->displayText(), "abc");
    EXPECT_FALSE(toggle->showPasswordButton->gameObject()->activeSelf());
    EXPECT_TRUE(toggle->hidePasswordButton->gameObject()->activeSelf());
    toggle->hidePasswordButton->onClick.Invoke();
    EXPECT_EQ(toggle->passwordInputField->displayText(), "***");
}

TEST_F(AuxiliaryServices, TheLoginIsSkippedOnlyWithBothRememberAndAStoredCode) {
    const struct {
        bool remember;
        bool code;
        const char* scene;
    } cases[] = {
        {true, false, "FirebaseLogin"}, {false, true, "FirebaseLogin"}, {true, true, "MainMenu"}};
    for (const auto& stored : cases) {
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
        EXPECT_EQ(Preferences::GetInt("PlayerStart", -1), 0);
    }
}

}  // namespace
