/*
 * Checks the login screen against a scripted client, whose answers are queued by path, so
 * refusals, odd bodies and lost connections can be chosen exactly. The fixture launches the scene
 * before each test body; a test then queues answers, fills fields, presses and steps a few frames,
 * since no other thread has to be waited for. Results are read from texts, preferences, the
 * credential store and the requests the client recorded. Stored values carry over a second
 * Launch(), which is how restarts are tested, and device.now moves the lock's clock.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LoginDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/platform/PersistentFolders.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/account/Credentials.h"
#include "game/core/Profile.h"
#include "game/login/StatusLine.h"

using engine::Preferences;

namespace {

// The leading spaces belong to the shown text and are compared too.
constexpr const char* kTwoLeft = "             You have 2 attempts left";
constexpr const char* kOneLeft = "             You have 1 attempts left";
constexpr const char* kLockText = "Too many unsuccessful login attempts. Try again in 5 minutes. ";
// A successful login stores user_id as "Global_UID" and wallet as "Global_Wallet".
constexpr const char* kVerified = R"({"success":true,"user_id":"u-1","wallet":"0xabc"})";

// Gives the first header of exactly this spelling, or an empty string when there is none.
std::string AuthorizationOf(const engine::HttpRequest& request) {
    for (const engine::HttpHeader& header : request.headers) {
        if (header.name == "Authorization") {
            return header.value;
        }
    }
    return {};
}

struct LoginScreen : testing::Test {
    // Launches at once, so a test that needs stored values at the start writes them and calls
    // Launch() again.
    LoginScreen() : device(client, ScriptedSettings()) { device.Launch(); }

    LoginUIAutehnticator& screen() const { return device.login(); }
    void Fill(const std::string& identifier, const std::string& code) const {
        screen().emailInputField->SetText(identifier);
        screen().codeInputField->SetText(code);
    }
    void ChooseKind(int kind) const { screen().dropdown->SetValue(kind); }
    // Presses login and lets the answer arrive.
    void PressLogin() {
        // Login() only starts the request; the two frames bring in the scripted answer and its
        // effect on the screen.
        screen().Login();
        device.Step(2);
    }
    // Queues one 401 answer for each of the next `times` code checks, so it has to be called
    // before the presses it is meant for.
    void Refuse(int times) {
        for (int i = 0; i < times; ++i) {
            client->Script("/checkAccessCode",
                           {engine::HttpOutcome::ProtocolError, 401, R"({"error":"no"})", "401"});
        }
    }
    // SubmitEmailAndCode() uses this path too, so its requests would be listed here as well.
    std::vector<engine::HttpRequest> Logins() const { return SentTo(*client, "/checkAccessCode"); }
    std::string Status() const { return screen().statusFailedLoginTxt->text; }
    const engine::Text& Attempts() const { return *screen().threeAttempsCooldownTxt; }
    bool AttemptsShown() const { return Attempts().gameObject()->activeSelf(); }
    // Keys written before a restart: the next launch reads them.
    void Remember(int kind, const std::string& identifier, const std::string& code) {
        Preferences::SetInt("LoggedIn", 1);
        Preferences::SetInt("SuccessLogIn", 1);
        // Without this key the other two flags do not repeat a login, as
        // ALoginThatWasNotRememberedIsNotRepeated checks.
        Preferences::SetInt("remember", 1);
        Preferences::SetInt("dropdown", kind);
        // The identifier is kept under "email" whatever its kind, so a wallet or UID goes here
        // too.
        Preferences::SetString("email", identifier);
        account::Credentials::Store(account::kAccessCodeKey, code);
    }

    // Declared before the device, which is constructed with it. The test keeps its own pointer to
    // queue answers and read the recorded requests.
    std::shared_ptr<engine::ScriptedHttpClient> client =
        std::make_shared<engine::ScriptedHttpClient>();
    LoginDevice device;
};

TEST_F(LoginScreen, AFirstStartWelcomesWithTheEmailKindAndSendsNothing) {
    EXPECT_EQ(Preferences::GetInt("Welcome"), 1);
    EXPECT_EQ(screen().dropdown->value(), LoginUIAutehnticator::kEmailKind);
    EXPECT_TRUE(screen().isEmail);
    EXPECT_EQ(screen().emailPlaceHolderTxt->text, "Enter your email@..");
    // The email kind is shown as the default without being saved as a choice.
    EXPECT_FALSE(Preferences::HasKey("dropdown"));
    device.Step(5);
    // One request in all and one to "/getGameData" together prove that nothing else was sent.
    ASSERT_EQ(client->requests().size(), 1u) << "only the diagnostic request of the scene";
    EXPECT_EQ(SentTo(*client, "/getGameData").size(), 1u);
    EXPECT_EQ(device.SceneName(), "FirebaseLogin");
}

TEST_F(LoginScreen, EveryButtonOfEveryPanelIsOnScreenInPortraitAndLandscapeWindows) {
    struct Window {
        int width;
        int height;
    };
    for (const Window window : {Window{540, 960}, Window{1280, 720}, Window{1080, 2400},
                                Window{1920, 1080}, Window{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        engine::Screen::SetResolution(window.width, window.height);
        // The frame lets the layout follow the new resolution before the buttons are measured.
        device.Step();
        const engine::Rect screenRect{0.0f, 0.0f, static_cast<float>(window.width),
                                      static_cast<float>(window.height)};
        int buttons = 0;
        for (engine::GameObject* root : device.world->GetSceneAt(0)->GetRootGameObjects()) {
            // The argument takes in inactive objects, so the buttons of closed panels are measured
            // too.
            for (const engine::Button* button :
                 root->GetComponentsInChildren<engine::Button>(true)) {
                const engine::Rect rect =
                    button->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect(
                        engine::Screen::size());
                ++buttons;
                // Half a pixel is taken off the far corner so that a button ending exactly on the
                // border passes: in a 540x960 window a corner at 540,960 is tested as 539.5,959.5.
                EXPECT_TRUE(screenRect.Contains(rect.min()) &&
                            screenRect.Contains(rect.max() - glm::vec2(0.5f)))
                    << button->gameObject()->name() << " at " << rect.x << "," << rect.y << " "
                    << rect.width << "x" << rect.height;
            }
        }
        // Keeps the loop from passing because it found hardly any buttons to check.
        EXPECT_GT(buttons, 5);
    }
}

TEST_F(LoginScreen, ALoginThatWasNotRememberedIsNotRepeated) {
    Preferences::SetInt("LoggedIn", 1);
    Preferences::SetInt("SuccessLogIn", 1);
    // The fixture's launch has already written this key. Once deleted, its absence after the next
    // launch shows that the welcome was not run again.
    Preferences::DeleteKey("Welcome");
    device.Launch();
    device.Step(3);
    EXPECT_FALSE(Preferences::HasKey("Welcome"));
    EXPECT_TRUE(Logins().empty());
    EXPECT_EQ(device.SceneName(), "FirebaseLogin");
}

TEST_F(LoginScreen, ARememberedWalletLoginSendsTheStoredIdentifierUnchecked) {
    // Typed in, a wallet without the 0x prefix is refused as badly formatted; a remembered one
    // goes out as stored.
    Remember(LoginUIAutehnticator::kWalletKind, "no-prefix-wallet", "CODE-1");
    client->ScriptAnswer("/checkAccessCode", 200, kVerified);
    device.Launch();
    EXPECT_EQ(screen().dropdown->value(), LoginUIAutehnticator::kWalletKind);
    EXPECT_EQ(screen().emailPlaceHolderTxt->text, "Enter your Wallet 0x..");
    EXPECT_TRUE(screen().isWallet);
    EXPECT_EQ(Preferences::GetInt("AutoLogIn"), 1);
    // The request is out by the time Launch() returns; the two frames stepped further down bring
    // the answer and the main menu.
    ASSERT_EQ(Logins().size(), 1u);
    const std::string body = Logins()[0].body;
    EXPECT_NE(body.find(R"("email":"","uid":"","address":"no-prefix-wallet")"), std::string::npos)
        << body;
    EXPECT_NE(body.find(R"("code":"CODE-1")"), std::string::npos);
    device.Step(2);
    EXPECT_EQ(device.SceneName(), "MainMenu");
}

// One row of input and its expected outcome; `counted` is the failure count after the press, 0 or
// 1.
struct RefusedInput {
    int kind;
    const char* identifier;
    const char* code;
    const char* status;
    int counted;
};

TEST_F(LoginScreen, InputThatCannotBeSentIsReportedAndCountedAsTheScreenSays) {
    // A code of spaces alone counts as empty. The address with a display name and the one with a
    // leading space are turned down without a text and without being counted.
    const RefusedInput cases[] = {
        {0, "", "", "Your accesscode & email is empty.", 1},
        {0, "", "CODE", "Your email is empty.", 1},
        {0, "a@b.c", "   ", "Your accesscode is empty.", 1},
        {0, "not an address", "CODE", "Invalid email format", 1},
        {0, "Runner <runner@example.com>", "CODE", "", 0},
        {0, " runner@example.com", "CODE", "", 0},
        {2, "1x1234", "CODE", "Invalid wallet format", 1},
    };
    for (const RefusedInput& input : cases) {
        SCOPED_TRACE(input.identifier);
        // Five of the seven rows count, as many failures as it takes to lock the login, so the
        // count starts from zero in each row.
        screen().pressedCountBtn = 0;
        screen().rememberMeToggle->SetIsOn(true);
        ChooseKind(input.kind);
        Fill(input.identifier, input.code);
        PressLogin();
        EXPECT_EQ(Status(), input.status);
        EXPECT_EQ(screen().pressedCountBtn, input.counted);
        // A counted refusal leaves no "remember" key, while a silent one leaves it in place.
        EXPECT_EQ(Preferences::HasKey("remember"), input.counted == 0);
        if (input.counted != 0) {
            EXPECT_EQ(screen().statusFailedLoginTxt->color, kRed);
        }
    }
    // All seven rows are stopped on the device, before a request is made.
    EXPECT_TRUE(Logins().empty());
}

TEST_F(LoginScreen, EachKindSendsTheIdentifierInItsOwnFieldAndTheCodeTrimmed) {
    // The address field repeats the identifier for every kind; email is filled only for kind 0 and
    // uid only for kind 1.
    const struct {
        int kind;
        const char* identifier;
        const char* fields;
    } cases[] = {
        {0, "runner@example.com",
         R"("email":"runner@example.com","uid":"","address":"runner@example.com")"},
        {1, "UID-7", R"("email":"","uid":"UID-7","address":"UID-7")"},
        {2, "0xfeed", R"("email":"","uid":"","address":"0xfeed")"},
    };
    for (const auto& input : cases) {
        client->ScriptAnswer("/checkAccessCode", 200, R"({"error":"unknown"})");
        ChooseKind(input.kind);
        // The spaces and the tab around the code must be gone in the request, which carries
        // "CODE-9".
        Fill(input.identifier, "  CODE-9 \t");
        PressLogin();
        const engine::HttpRequest sent = Logins().back();
        EXPECT_NE(sent.body.find(input.fields), std::string::npos) << sent.body;
        EXPECT_NE(sent.body.find(R"("code":"CODE-9","ip_address":"192.168.0.1")"),
                  std::string::npos);
        // The header holds the key alone, with no scheme word before it.
        EXPECT_EQ(AuthorizationOf(sent), kScreenKey);
    }
    // Answers without "success" count without any status text.
    EXPECT_EQ(screen().pressedCountBtn, 3);
    EXPECT_EQ(Status(), "");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("Authenticated", -1), 0);
}

TEST_F(LoginScreen, FiveFailuresLockTheButtonForFiveMinutesAcrossARestart) {
    ChooseKind(LoginUIAutehnticator::kUidKind);
    Fill("UID-1", "WRONG");
    // Five answers for the five presses below: two without an attempts line, then 2 left, 1 left,
    // and the lock.
    Refuse(5);
    PressLogin();
    PressLogin();
    EXPECT_FALSE(AttemptsShown());
    PressLogin();
    EXPECT_EQ(Attempts().text, kTwoLeft);
    PressLogin();
    EXPECT_EQ(Attempts().text, kOneLeft);
    PressLogin();
    EXPECT_EQ(Status(), "Verification Failed!");
    EXPECT_FALSE(screen().loginBtn->interactable());
    device.now += std::chrono::seconds(1);
    device.Step();
    EXPECT_EQ(Attempts().text, std::string(kLockText) + "04:59");

    device.Launch();
    EXPECT_FALSE(screen().loginBtn->interactable()) << "the lock outlasts a restart";
    EXPECT_EQ(Attempts().text, std::string(kLockText) + "04:59");
    // 1 + 298 = 299 of the 300 seconds have passed, so the countdown shows its last second.
    device.now += std::chrono::seconds(298);
    device.Step();
    EXPECT_EQ(Attempts().text, std::string(kLockText) + "00:01");
    device.now += std::chrono::seconds(1);
    device.Step();
    EXPECT_TRUE(screen().loginBtn->interactable());
    EXPECT_FALSE(AttemptsShown());
    // Both keys of the lock must go when it ends, or the next launch could still find them.
    EXPECT_FALSE(Preferences::HasKey("DeletionTime"));
    EXPECT_FALSE(Preferences::HasKey("SavedTime"));

    Refuse(1);
    Fill("UID-1", "WRONG");
    PressLogin();
    // The new failure counts as the first, not the sixth.
    EXPECT_EQ(screen().pressedCountBtn, 1) << "the count starts again after the lock";
}

TEST_F(LoginScreen, AnUnreadableLockEndEndsTheLock) {
    // Writes text that is no time where the lock's end is kept. The next frame must drop it and
    // leave the button usable rather than lock it with no end to count down to.
    Preferences::SetString("DeletionTime", "half past never");
    device.Step();
    EXPECT_TRUE(screen().loginBtn->interactable());
    EXPECT_FALSE(Preferences::HasKey("DeletionTime"));
}

TEST_F(LoginScreen, AVerifiedLoginStoresTheIdentityAndOpensTheMainMenu) {
    client->ScriptAnswer("/checkAccessCode", 200, kVerified);
    screen().rememberMeToggle->SetIsOn(true);
    Fill("runner@example.com", "CODE-2");
    PressLogin();
    EXPECT_EQ(Preferences::GetString("Global_UID"), "u-1");
    EXPECT_EQ(Preferences::GetString("Global_Wallet"), "0xabc");
    EXPECT_EQ(Preferences::GetString("email"), "runner@example.com");
    // Not part of the answer: the screen writes this value itself.
    EXPECT_EQ(Preferences::GetString("gameName"), "bramo");
    EXPECT_EQ(Preferences::GetInt("SuccessLogIn"), 1);
    EXPECT_EQ(Preferences::GetInt("remember"), 1);
    EXPECT_FALSE(Preferences::HasKey("accessCode")) << "the code is no preference";
    EXPECT_EQ(account::Credentials::ReadOrEmpty(account::kAccessCodeKey), "CODE-2");
    ASSERT_EQ(Logins().size(), 1u);
    const std::string body = Logins()[0].body;
    // Nothing has been played on this device, so the request reports level 1 and no keys.
    EXPECT_NE(body.find(R"("bramo_current_level":1,"bramo_ingame_keys":0)"), std::string::npos);
    // The closing brace in the pattern also fixes this as the last field of the body.
    EXPECT_NE(body.find(R"("bramo_current_version":15})"), std::string::npos);
    device.Step();
    EXPECT_EQ(device.SceneName(), "MainMenu");
}

TEST_F(LoginScreen, TheEmailAndCodeCheckKeepsTheCodeAsTyped) {
    client->ScriptAnswer("/checkAccessCode", 200, R"({"success":true})");
    Fill("runner@example.com", "  CODE-3 ");
    screen().SubmitEmailAndCode();
    device.Step(2);
    // Login() trims the code before sending it; this check stores it with its spaces.
    EXPECT_EQ(account::Credentials::ReadOrEmpty(account::kAccessCodeKey), "  CODE-3 ");
    EXPECT_EQ(Preferences::GetString("email"), "runner@example.com");
    EXPECT_FALSE(screen().loaderUI->activeSelf());
}

TEST_F(LoginScreen, TheAccessCodeMailReportsEachOutcome) {
    // `answered` marks the rows whose address is good enough to send, and only those have an
    // answer queued.
    const struct {
        const char* address;
        bool answered;
        engine::HttpResponse answer;
        const char* status;
        glm::vec4 colour;
    } cases[] = {
        {"", false, {}, "Email is empty.", kRed},
        {"no address", false, {}, "Email is not valid. Please enter a valid email.", kRed},
        {"a@b.c",
         true,
         {engine::HttpOutcome::Success, 200, R"({"msg":"Sent"})", ""},
         "Sent",
         kGreen},
        {"a@b.c",
         true,
         {engine::HttpOutcome::ProtocolError, 404, R"({"error":"Unknown"})", "404"},
         "Unknown",
         kRed},
        {"a@b.c",
         true,
         {engine::HttpOutcome::ConnectionError, 0, "", "refused"},
         "No answer from the server. Please try again.",
         kRed},
    };
    std::size_t sent = 0;
    // The status comes from "msg" on success and from "error" on a refusal. An empty or malformed
    // address and a lost connection get the screen's own texts.
    for (const auto& input : cases) {
        SCOPED_TRACE(input.address);
        if (input.answered) {
            client->Script("/sendAccessCodeEmail", input.answer);
            ++sent;
        }
        screen().emailSendCodeField->SetText(input.address);
        screen().SubmitEmail();
        device.Step(2);
        EXPECT_EQ(screen().sendAccessCodeStatusTxt->text, input.status);
        EXPECT_EQ(screen().sendAccessCodeStatusTxt->color, input.colour);
        EXPECT_FALSE(screen().loaderUI->activeSelf());
    }
    const std::vector<engine::HttpRequest> mails = SentTo(*client, "/sendAccessCodeEmail");
    // Only the three answered rows may have sent a mail request, so the first two addresses were
    // stopped on the device.
    ASSERT_EQ(mails.size(), sent);
    EXPECT_EQ(mails[0].body, R"({"email":"a@b.c"})");
    EXPECT_EQ(screen().pressedCountBtn, 0) << "the mail counts no login failure";
}

TEST_F(LoginScreen, AnswersThatAreNotJsonLeaveTheScreenUsable) {
    // Stands for an error page from something in between: far longer than a status line and with a
    // control character in it.
    const std::string page = "<html>" + std::string(5'000, 'x') + "\x01</html>";
    client->ScriptAnswer("/checkAccessCode", 200, page);
    client->Script("/sendAccessCodeEmail", {engine::HttpOutcome::ProtocolError, 502, page, "502"});
    Fill("runner@example.com", "CODE");
    PressLogin();
    // Status 200 does not help a body that cannot be read; the login counts as failed.
    EXPECT_EQ(screen().pressedCountBtn, 1);
    EXPECT_FALSE(screen().loadingPanel->activeSelf());
    EXPECT_TRUE(screen().loginBtn->interactable());
    screen().emailSendCodeField->SetText("runner@example.com");
    screen().SubmitEmail();
    device.Step(2);
    // The page has 5,014 characters, of which the status line keeps 160.
    EXPECT_EQ(screen().sendAccessCodeStatusTxt->text.size(), 160u) << "cut to a line";
    EXPECT_FALSE(screen().loaderUI->activeSelf());
}

TEST_F(LoginScreen, TheSaveFileIsKeptUntilTheBackendAcknowledgedIt) {
    auto& data = engine::PersistentFolders::Data();
    // Written without the upload mark, so the next launch must treat it as progress the backend
    // does not have.
    ASSERT_TRUE(data.Write(Profile::SAVE_NAME, R"({"level":9})").ok());
    device.Launch();
    EXPECT_TRUE(engine::PersistentFolders::Data().Exists(Profile::SAVE_NAME))
        << "progress that never reached the backend is kept";
    // With the mark set, the following launch is free to delete the file.
    Profile::MarkSaveFileUploaded();
    device.Launch();
    EXPECT_FALSE(engine::PersistentFolders::Data().Exists(Profile::SAVE_NAME));
}

TEST_F(LoginScreen, LongTextsStopAtTheFieldLimits) {
    client->ScriptAnswer("/checkAccessCode", 200, "{}");
    ChooseKind(LoginUIAutehnticator::kUidKind);
    Fill(std::string(10'000, 'u'), std::string(10'000, 'c'));
    // The fields themselves cut the text, to 254 and 64 characters, before the login reads it.
    EXPECT_EQ(screen().emailInputField->text().size(), 254u);
    EXPECT_EQ(screen().codeInputField->text().size(), 64u);
    PressLogin();
    ASSERT_EQ(Logins().size(), 1u);
    // A UID is sent twice, as uid and as address, so the typed text takes 2 x 254 + 64 = 572
    // characters and leaves 428 for the rest of the body.
    EXPECT_LT(Logins()[0].body.size(), 1'000u);
    // The identifier is stored although the answer "{}" reports no success, and in its cut form.
    EXPECT_EQ(Preferences::GetString("email").size(), 254u);
}

}  // namespace
