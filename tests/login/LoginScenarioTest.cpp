/*
 * Plays the login scene end to end against a backend on loopback, through its fields and handlers,
 * and judges it by shown texts, stored values and the open scene. The fixture's device sends its
 * requests through the backend's client, and the server answers on its own time. So the tests
 * start an action, step frames until an overlay is hidden or the main menu is open, and only then
 * read results. Launch() has to run before screen() or registration() is used. Lock times pass by
 * moving device.now, not by waiting.
 */
#include <chrono>
#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "LoginDevice.h"
#include "LoopbackBackend.h"
#include "MailToasts.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Toasts.h"
#include "game/account/Credentials.h"

using engine::Preferences;

namespace {

// The game's login scene against the reference backend on loopback.
struct LoginScenario : testing::Test {
    // Does not launch, so a test can first register a user or stop the server and have the scene
    // start under those conditions.
    LoginScenario() : device(backend.client, backend.backend->settings()) {}

    LoginUIAutehnticator& screen() const { return device.login(); }
    RegistrationManager& registration() const { return device.registration(); }
    // A hidden overlay counts as the answer having arrived. One that has not come up yet looks the
    // same, so callers step a frame after starting a request before they wait on this.
    bool Arrived(const engine::Ref<engine::GameObject>& overlay) const {
        return !overlay->activeSelf();
    }
    // Registers `email` the way a new player does, up to the shown access code.
    std::string RegisterThroughTheScreens(const std::string& email) {
        registration().emailInput->SetText(email);
        registration().StartSendVerification();
        device.Step();
        EXPECT_TRUE(device.StepUntil([&] { return Arrived(registration().loaderPanel); }));
        EXPECT_EQ(registration().sendVerificationStatusText->text,
                  "Verification email sent successfully!");
        EXPECT_TRUE(registration().verificationPanel->activeSelf());
        const std::string code = VerificationCode(email);
        // Also catches a missing mail, since VerificationCode() then gives an empty string.
        EXPECT_EQ(code.size(), 6u);
        // The whole code goes into the first box; the others are left alone.
        registration().inputCodes[0]->SetText(code);
        registration().StartUserRegistration();
        device.Step();
        EXPECT_TRUE(device.StepUntil([&] { return Arrived(registration().loaderPanel); }));
        EXPECT_TRUE(registration().showAccessCodePanel->activeSelf());
        return registration().userAccessCodeTxt->text;
    }
    // Reads the code from the newest mail to this address, giving an empty string when there is no
    // mail or no match. The capture stops at white space, so "verification code is 123456"
    // followed by a line break yields "123456".
    std::string VerificationCode(const std::string& email) const {
        const std::optional<server::Mail> mail = backend.server->outbox().Latest(email);
        std::smatch match;
        static const std::regex code("verification code is (\\S+)");
        return mail && std::regex_search(mail->body, match, code) ? match[1].str() : "";
    }
    bool LoggedIn() const { return device.SceneName() == "MainMenu"; }
    // Presses login with this identifier and code and waits for the answer.
    void PressLogin(const std::string& identifier, const std::string& code) {
        screen().emailInputField->SetText(identifier);
        screen().codeInputField->SetText(code);
        screen().Login();
        device.Step();
        // A right code ends in the main menu, a wrong one with the overlay hidden. LoggedIn() is
        // asked first so that screen() is not called once the login scene is no longer open.
        EXPECT_TRUE(device.StepUntil([&] { return LoggedIn() || Arrived(screen().loadingPanel); }));
    }
    // One text serves both the attempts left and the lock countdown, so tests check its content
    // and, through AttemptsShown(), whether it is visible.
    const engine::Text& AttemptsLine() const { return *screen().threeAttempsCooldownTxt; }
    bool AttemptsShown() const { return AttemptsLine().gameObject()->activeSelf(); }

    // Declared before the device, whose constructor takes the client and settings from it. It is
    // also destroyed after the device, so the server outlives the world that talks to it.
    LoopbackBackend backend;
    LoginDevice device;
};

TEST_F(LoginScenario, ANewPlayerRegistersLogsInAndIsRemembered) {
    // Made before the launch so that messages from the scene's start are searched too.
    const LogCapture log;
    device.Launch();
    const std::string accessCode = RegisterThroughTheScreens("new.player@example.com");
    ASSERT_FALSE(accessCode.empty());
    registration().Continue();
    // Continue() carries the address and the new code over to the login fields, so the login below
    // needs no typing.
    EXPECT_EQ(screen().emailInputField->text(), "new.player@example.com");
    EXPECT_EQ(screen().codeInputField->text(), accessCode);

    screen().rememberMeToggle->SetIsOn(true);
    screen().Login();
    ASSERT_TRUE(device.StepUntil([&] { return LoggedIn(); }));
    EXPECT_FALSE(Preferences::GetString("Global_UID").empty());
    EXPECT_TRUE(Preferences::GetString("Global_Wallet").starts_with("0x"));
    EXPECT_EQ(account::Credentials::ReadOrEmpty(account::kAccessCodeKey), accessCode);

    device.Launch();
    // Nothing is typed or pressed after this launch, so only what the device stored can log in.
    EXPECT_TRUE(device.StepUntil([&] { return LoggedIn(); })) << "remembered: logs in by itself";

    // The code lives in the credential store alone: no log line, no other file.
    device.world.reset();
    for (const std::string& message : log.Messages()) {
        EXPECT_EQ(message.find(accessCode), std::string::npos) << message;
    }
    // The world is already gone here, so the search covers what a quit leaves on disk.
    for (const std::string& file : device.FilesHolding(accessCode)) {
        EXPECT_TRUE(file.starts_with("credentials")) << file;
    }
}

TEST_F(LoginScenario, WithoutRememberARestartWaitsForTheLoginButton) {
    const LoopbackBackend::User user = backend.Register("runner@example.com");
    device.Launch();
    screen().emailInputField->SetText("runner@example.com");
    screen().codeInputField->SetText(user.code);
    screen().Login();
    ASSERT_TRUE(device.StepUntil([&] { return LoggedIn(); }));
    device.Launch();
    // Nothing is expected to happen, so there is no condition to wait for and a fixed run of
    // frames is stepped instead.
    device.Step(30);
    EXPECT_EQ(device.SceneName(), "FirebaseLogin");
}

TEST_F(LoginScenario, ATypedCanaryCodeAppearsOnlyInTheCredentialStore) {
    // Differs from the registered user's code, so the server refuses it, and is distinctive enough
    // to search for in logs and files.
    constexpr const char* kCanary = "CANARY-7f3c9a";
    backend.Register("runner@example.com");
    const LogCapture log;
    device.Launch();
    screen().rememberMeToggle->SetIsOn(true);
    screen().emailInputField->SetText("runner@example.com");
    screen().codeInputField->SetText(kCanary);
    screen().Login();
    device.Step();
    ASSERT_TRUE(device.StepUntil([&] { return Arrived(screen().loadingPanel); }));
    EXPECT_EQ(screen().statusFailedLoginTxt->text, "Verification Failed!");
    screen().SubmitEmailAndCode();
    device.Step();
    // This check has its own overlay, loaderUI, where Login() uses loadingPanel.
    ASSERT_TRUE(device.StepUntil([&] { return Arrived(screen().loaderUI); }));
    device.world.reset();
    for (const std::string& message : log.Messages()) {
        EXPECT_EQ(message.find(kCanary), std::string::npos) << message;
    }
    const std::vector<std::string> files = device.FilesHolding(kCanary);
    // Exactly one file: the refused code must have been stored, and in one place.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].starts_with("credentials")) << files[0];
}

TEST_F(LoginScenario, FiveWrongCodesLockTheLoginUntilFiveMinutesHavePassed) {
    const std::string lockText = "Too many unsuccessful login attempts. Try again in 5 minutes. ";
    const LoopbackBackend::User user = backend.Register("runner@example.com");
    device.Launch();
    // The first two failures show no attempts line. The third leaves 5 - 3 = 2 attempts, the
    // fourth leaves 1 and the fifth starts the lock.
    PressLogin("runner@example.com", "WRONG-CODE");
    PressLogin("runner@example.com", "WRONG-CODE");
    EXPECT_EQ(screen().statusFailedLoginTxt->text, "Verification Failed!");
    EXPECT_FALSE(AttemptsShown());
    PressLogin("runner@example.com", "WRONG-CODE");
    EXPECT_EQ(AttemptsLine().text, "             You have 2 attempts left");
    PressLogin("runner@example.com", "WRONG-CODE");
    EXPECT_EQ(AttemptsLine().text, "             You have 1 attempts left");
    PressLogin("runner@example.com", "WRONG-CODE");
    // The lock lasts 300 seconds, so one second in, 299 remain, shown as 04:59.
    device.now += std::chrono::seconds(1);
    device.Step();
    EXPECT_FALSE(screen().loginBtn->interactable());
    EXPECT_EQ(AttemptsLine().text, lockText + "04:59");

    device.Launch();
    EXPECT_FALSE(screen().loginBtn->interactable()) << "the lock outlasts a restart";
    EXPECT_EQ(AttemptsLine().text, lockText + "04:59");
    // 1 + 299 = 300 seconds, the very moment the lock ends.
    device.now += std::chrono::seconds(299);
    device.Step();
    EXPECT_TRUE(screen().loginBtn->interactable());
    EXPECT_FALSE(AttemptsShown());

    PressLogin("runner@example.com", user.code);
    EXPECT_TRUE(LoggedIn()) << "the right code logs in once the lock is over";
}

TEST_F(LoginScenario, TheBackendsMailShowsAsAToastWithItsCode) {
    device.Launch();
    // Needs the running world, so it can only be made after the launch.
    const MailToasts toasts(backend.server->outbox(), *device.world);
    registration().emailInput->SetText("new.player@example.com");
    registration().StartSendVerification();
    device.Step();
    ASSERT_TRUE(device.StepUntil([&] { return Arrived(registration().loaderPanel); }));
    device.Step();
    const engine::Toast* toast = engine::Toasts::Of(*device.world).current();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->message,
              "Mail to new.player@example.com\n"
              "Your verification code is " +
                  VerificationCode("new.player@example.com") + "\nIt expires in 10 minutes.");
}

TEST_F(LoginScenario, AServerThatDoesNotAnswerLeavesTheScreenUsable) {
    // Stopped before the launch, so the requests of the scene's start go unanswered as well.
    backend.server->Stop();
    device.Launch();
    screen().emailInputField->SetText("runner@example.com");
    screen().codeInputField->SetText("CODE");
    screen().Login();
    device.Step();
    ASSERT_TRUE(device.StepUntil([&] { return Arrived(screen().loadingPanel); }));
    // No answer reads the same as a wrong code, but a single failure must not lock the button.
    EXPECT_EQ(screen().statusFailedLoginTxt->text, "Verification Failed!");
    EXPECT_TRUE(screen().loginBtn->interactable());
    EXPECT_EQ(device.SceneName(), "FirebaseLogin");
}

}  // namespace
