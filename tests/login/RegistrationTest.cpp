/*
 * Drives the registration screen on a simulated device by setting fields, pressing keys and
 * calling the manager, then checks the panels, status texts, stored values and requests sent. The
 * HTTP client is scripted, so an answer has to be queued before the call that asks for it, and the
 * device has to be stepped before its effect is read. Tests that loop over cases keep one screen
 * throughout, so a later case starts from what the earlier one left.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "LoginDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEventSystem.h"
#include "game/account/Credentials.h"
#include "game/login/StatusLine.h"

namespace {

struct Registration : testing::Test {
    // Opens the verification panel directly instead of walking through the screens, then runs a
    // frame with it active, so each test starts with the code entry shown.
    Registration() : device(client, ScriptedSettings()) {
        device.Launch();
        manager().verificationPanel->SetActive(true);
        device.Step();
    }

    RegistrationManager& manager() const { return device.registration(); }
    // The texts come in field order, so an index here is also the index of the input field.
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        for (const auto& field : manager().inputCodes) {
            codes.push_back(field->text());
        }
        return codes;
    }
    // The code field with the keyboard focus, or -1.
    int Focused() const {
        // Fields are compared by identity, so a focus on some other control, such as the address
        // field, gives -1 as well.
        const engine::UiControl* focused = engine::UiEventSystem::Install(*device.world).focused();
        for (std::size_t i = 0; i < manager().inputCodes.size(); ++i) {
            if (manager().inputCodes[i].get() == focused) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Declared before the device because members are initialised in declaration order and the
    // device is constructed from this client.
    std::shared_ptr<engine::ScriptedHttpClient> client =
        std::make_shared<engine::ScriptedHttpClient>();
    LoginDevice device;
};

// The screen is not reset between cases, so "XY" after "AB12CD" also shows that a shorter paste
// empties the fields it does not reach. The focus lands on index 2 after two characters, and stays
// on the last field, 5, when all six are filled. The umlauts take two bytes each in UTF-8, so
// three filled fields prove that the split goes by character and not by byte.
TEST_F(Registration, APasteIntoAnyFieldSpreadsFromTheFirstAndFocusesTheFirstEmptyOne) {
    const struct {
        std::size_t into;
        const char* text;
        std::vector<std::string> codes;
        int focused;
    } cases[] = {
        {0, "AB12CD", {"A", "B", "1", "2", "C", "D"}, 5},
        {3, "XY", {"X", "Y", "", "", "", ""}, 2},
        {2, "ÄÖÜ", {"Ä", "Ö", "Ü", "", "", ""}, 3},
    };
    for (const auto& paste : cases) {
        SCOPED_TRACE(paste.text);
        manager().inputCodes[paste.into]->ActivateInputField();
        manager().inputCodes[paste.into]->SetText(paste.text);
        EXPECT_EQ(Codes(), paste.codes);
        EXPECT_EQ(Focused(), paste.focused);
    }
}

TEST_F(Registration, TypingOneCharacterMovesTheFocusAlong) {
    manager().inputCodes[0]->ActivateInputField();
    manager().inputCodes[0]->SetText("7");
    EXPECT_EQ(Focused(), 1);
    // Fields 1 to 4 are still empty here, so a single character does not send the focus looking
    // for the first empty field as a paste does.
    manager().inputCodes[5]->ActivateInputField();
    manager().inputCodes[5]->SetText("9");
    EXPECT_EQ(Focused(), 5) << "the last field keeps the focus";
}

TEST_F(Registration, ControlVFillsTheFieldsFromTheClipboardAndWarnsOfTheRest) {
    const LogCapture log;
    engine::Clipboard::SetText("ABCDEFGH\n");
    // Both keys go down before the step, so one frame sees them together. Of the eight letters six
    // fit, G and H are dropped with the warning, and the line break is already gone from the
    // remembered clipboard text.
    device.input->PressKey(engine::Key::LeftControl);
    device.input->PressKey(engine::Key::V);
    device.Step();
    EXPECT_EQ(Codes(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(manager().previousClipboardContent, "ABCDEFGH");
    ASSERT_FALSE(log.Warnings().empty());
    EXPECT_EQ(log.Warnings().back(), "More text pasted than input fields available.");

    engine::Clipboard::SetText("");
    manager().DetectPaste();
    EXPECT_EQ(log.Warnings().back(), "Clipboard content is empty.");
    EXPECT_EQ(Codes()[0], "A") << "an empty clipboard changes nothing";
}

// Status 409 has two meanings that only the error text in the body tells apart: an existing
// account is a red dead end, while a mail that is still valid is shown in yellow and offers the
// code entry.
TEST_F(Registration, TheVerificationMailReportsEachAnswer) {
    const struct {
        engine::HttpResponse answer;
        const char* status;
        glm::vec4 colour;
        bool offerCode;
    } cases[] = {
        {{engine::HttpOutcome::Success, 200, R"({"msg":"sent"})", ""},
         "Verification email sent successfully!",
         kGreen,
         false},
        {{engine::HttpOutcome::ProtocolError, 409, R"({"error":"email already exists"})", "409"},
         "Email already exists",
         kRed,
         false},
        {{engine::HttpOutcome::ProtocolError, 409,
          R"({"error":"Verification email already sent and not expired"})", "409"},
         "Verification email already sent and not expired.",
         kYellow,
         true},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.status);
        client->Script("/emailVerifier", input.answer);
        manager().emailInput->SetText("new@example.com");
        manager().referalCodeInput->SetText("FRIEND");
        manager().StartSendVerification();
        device.Step(2);
        EXPECT_EQ(manager().sendVerificationStatusText->text, input.status);
        EXPECT_EQ(manager().sendVerificationStatusText->color, input.colour);
        EXPECT_EQ(manager().verifyEmailBtn->activeSelf(), input.offerCode);
        EXPECT_FALSE(manager().loaderPanel->activeSelf());
    }
    // Index 0 is the request of the first case. The body is form encoded, which turns the @ into
    // %40.
    EXPECT_EQ(SentTo(*client, "/emailVerifier")[0].body,
              "email=new%40example.com&referralCode=FRIEND");
    EXPECT_EQ(engine::Preferences::GetString("RegistrationEmail"), "new@example.com");
}

// No answer is scripted because nothing may be sent. A missing address is reported, whereas the
// registration call leaves its status text empty.
TEST_F(Registration, AnEmptyAddressOrCodeSendsNothing) {
    manager().StartSendVerification();
    device.Step();
    EXPECT_EQ(manager().sendVerificationStatusText->text, "Email field is empty.");
    manager().StartUserRegistration();
    device.Step();
    EXPECT_EQ(manager().VerificationStatusText->text, "");
    EXPECT_FALSE(manager().loaderPanel->activeSelf());
    EXPECT_TRUE(SentTo(*client, "/emailVerifier").empty());
    EXPECT_TRUE(SentTo(*client, "/userRegistration").empty());
}

TEST_F(Registration, ARegistrationShowsTheAccessCodeAndContinueFillsTheLogin) {
    client->ScriptAnswer(
        "/userRegistration", 200,
        R"({"success":true,"user_id":"u-9","wallet":"0x9","game_access_code":"NEWCODE"})");
    manager().emailInput->SetText("new@example.com");
    // Setting six characters on the first field spreads them over all six, and the request must
    // join them again into "ABC123".
    manager().inputCodes[0]->SetText("ABC123");
    manager().StartUserRegistration();
    device.Step(2);
    // This compares raw text, so the space after the colon is part of what is expected.
    EXPECT_NE(SentTo(*client, "/userRegistration")[0].body.find(R"("verification_code": "ABC123")"),
              std::string::npos);
    EXPECT_TRUE(manager().showAccessCodePanel->activeSelf());
    EXPECT_EQ(manager().userAccessCodeTxt->text, "NEWCODE");
    // The access code must be kept in the credentials and not in the plain preferences, while the
    // user id does go to the preferences.
    EXPECT_EQ(account::Credentials::ReadOrEmpty(account::kRegistrationAccessCodeKey), "NEWCODE");
    EXPECT_FALSE(engine::Preferences::HasKey("RegistrationAccessCode"));
    EXPECT_EQ(engine::Preferences::GetString("Global_UID"), "u-9");

    // Continue has to hand the address and the access code to the login form and also leave the
    // registration fields blank.
    manager().Continue();
    EXPECT_TRUE(manager().loginPanel->activeSelf());
    EXPECT_FALSE(manager().showAccessCodePanel->activeSelf());
    EXPECT_FALSE(manager().verificationPanel->activeSelf());
    EXPECT_EQ(device.login().emailInputField->text(), "new@example.com");
    EXPECT_EQ(device.login().codeInputField->text(), "NEWCODE");
    EXPECT_EQ(manager().emailInput->text(), "");
    EXPECT_EQ(Codes(), std::vector<std::string>(6));
}

TEST_F(Registration, AFailedRegistrationSaysSo) {
    client->Script("/userRegistration",
                   {engine::HttpOutcome::ProtocolError, 400, R"({"error":"Invalid"})", "400"});
    manager().emailInput->SetText("new@example.com");
    manager().inputCodes[0]->SetText("A");
    manager().StartUserRegistration();
    device.Step(2);
    // The error text of the answer, "Invalid", does not reach the player; a fixed sentence is
    // shown instead.
    EXPECT_EQ(manager().VerificationStatusText->text, "Failed to register user. Please try again.");
    EXPECT_FALSE(manager().showAccessCodePanel->activeSelf());
}

TEST_F(Registration, TheCodeEntryLeadsBackToTheAddressAndOnToAnUncoveredLogin) {
    // Invokes the click handler directly, so it does not matter whether another panel covers the
    // button.
    const auto press = [](const engine::Ref<engine::GameObject>& panel, std::string_view name) {
        panel->transform()
            ->Find(name)
            ->gameObject()
            ->GetComponent<engine::Button>()
            ->onClick.Invoke();
    };
    // Both panels are now active, with the fixture's verification panel still open, so each press
    // has to close the right one.
    manager().registerPanel->SetActive(true);
    press(manager().verificationPanel, "ChangeAddress");
    EXPECT_FALSE(manager().verificationPanel->activeSelf());
    EXPECT_TRUE(manager().registerPanel->activeSelf());
    press(manager().registerPanel, "Back");
    EXPECT_TRUE(manager().loginPanel->activeSelf());
    EXPECT_FALSE(manager().registerPanel->activeSelf());
    EXPECT_FALSE(manager().verificationPanel->activeSelf()) << "nothing lies over the login";
}

}  // namespace
