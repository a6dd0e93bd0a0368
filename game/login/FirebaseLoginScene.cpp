/*
 * Assembles the login scene as a tree of objects under one detached root, and wires its buttons,
 * fields and status lines to components on a single "LoginManagers" object. Each panel has its own
 * builder, which creates the widgets and hands them to the component that uses them. Most widgets
 * get two places: the portrait one at creation, and a landscape one registered with the canvas's
 * ShapeLayout. The order of building matters, because some steps look up components or copy
 * references that earlier steps must have set, and because later siblings lie over earlier ones.
 */
#include "game/login/FirebaseLoginScene.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConstanst.h"
#include "game/core/ShapeLayout.h"
#include "game/login/CheckedLogginDetails.h"
#include "game/login/FirebaseAuthManager.h"
#include "game/login/GameManagers.h"
#include "game/login/LocalMailHint.h"
#include "game/login/LogManager.h"
#include "game/login/LoginTexts.h"
#include "game/login/LoginUIAutehnticator.h"
#include "game/login/LoginWidgets.h"
#include "game/login/PanelOpener.h"
#include "game/login/PasswordVisibilityToggle.h"
#include "game/login/RegistrationManager.h"
#include "game/login/UIDAndQorGoldClaimedDisplay.h"
#include "game/login/UIManager.h"
#include "game/login/WebRequestExample.h"
#include "game/login/getUserData.h"

using engine::GameObject;
using namespace login_look;

namespace {

// Longest identifier (a mail address can have 254 characters) and access code taken.
constexpr int kIdentifierLimit = 254;
constexpr int kAccessCodeLimit = 64;
constexpr int kReferralLimit = 64;
// Serves both as the number of code boxes and as the character limit of each box, so a whole
// six-character code fits when it is pasted into one of them.
constexpr int kCodeFields = 6;
// At 420 wide it leaves 30 units on each side of a 480 wide card. In the wide card's left column,
// centred on -225, it spans -435 to -15, inside the card's edge at -460.
constexpr glm::vec2 kWide{420.0f, 60.0f};
constexpr glm::vec2 kBigButton{420.0f, 76.0f};

// A landscape window turns the canvas to 960 x 540: the tall cards become one wide card under
// the title, their upper part in its left column and the rest in its right one.
constexpr glm::vec2 kWideCardCentre{0.0f, -56.0f};
// With its centre at y -56 the card spans -244 to 132. On the 540 high canvas that leaves room for
// the title above and the debug line below, and 920 of 960 leaves 20 units at each side.
constexpr glm::vec2 kWideCardSize{920.0f, 376.0f};
constexpr float kLeftColumn = -225.0f;
constexpr float kRightColumn = 225.0f;

// Moves a child of the panel, beside its card, to `cardPlace` on the wide card.
void PlaceBesideCard(ShapeLayout& shape, const engine::Component& element, glm::vec2 cardPlace) {
    // Children of the panel are placed from the panel's centre, not the card's, so the card's
    // centre is added: {225, -92} on the card becomes {225, -148} on the panel.
    shape.Place(RectOf(element), kWideCardCentre + cardPlace);
}

// A container that fills its parent and draws nothing.
GameObject* Group(GameObject& parent, std::string name) {
    GameObject* group = GameObject::Create(std::move(name), parent.transform());
    auto* rect = group->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no size difference make the group exactly as large as its
    // parent, so places inside it read like places on the canvas.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    return group;
}

// The label is created empty and handed to a LocalMailHint on the same object, which holds it as
// its text. `y` is the portrait height and `landscape` the whole place on the wide card.
void MailHint(ShapeLayout& shape, GameObject& parent, float y, glm::vec2 landscape) {
    engine::Text* hint = Label(parent, "MailHint", "", 15, {0.0f, y}, {440.0f, 56.0f});
    hint->gameObject()->AddComponent<LocalMailHint>()->text = hint;
    shape.Place(RectOf(*hint), landscape);
}

// A card laid out as the wide card in a landscape window.
GameObject* ShapedCard(ShapeLayout& shape, GameObject& panel, glm::vec2 centre, glm::vec2 size) {
    GameObject* card = Card(panel, "Card", centre, size);
    // Passes a size as well as a place, since the card itself changes shape; most widgets are only
    // moved and keep their size.
    shape.Place(RectOf(*card), kWideCardCentre, kWideCardSize);
    return card;
}

// What later steps need from the login panel: the object to show or hide, and the component behind
// it, which sits on the managers object and so stays active when the panel is hidden.
struct LoginParts {
    GameObject* panel = nullptr;
    LoginUIAutehnticator* screen = nullptr;
};

// The services that accompany the login screen. The older login controller shares the login
// panel's lines and fields but no button: the panel's login button runs the screen's own
// check, and a second check on the same press would log in twice.
void AddLoginServices(ShapeLayout& shape, GameObject& canvas, GameObject& managers,
                      const LoginParts& login) {
    auto* display = managers.AddComponent<UIDAndQorGoldClaimedDisplay>();
    display->uidText = Label(canvas, "UidLine", "", 14, {-160.0f, 466.0f}, {200.0f, 22.0f});
    display->qorGoldClaimedText =
        Label(canvas, "QorGoldClaimedLine", "", 14, {160.0f, 466.0f}, {200.0f, 22.0f});
    shape.Place(RectOf(*display->uidText), {-360.0f, 256.0f});
    shape.Place(RectOf(*display->qorGoldClaimedText), {360.0f, 256.0f});

    auto* older = managers.AddComponent<FirebaseAuthManager>();
    older->debugText = Label(canvas, "DebugLine", "", 14, {0.0f, -468.0f}, {500.0f, 22.0f});
    shape.Place(RectOf(*older->debugText), {0.0f, -257.0f});
    // From here the references are copied from the screen, so each of them must already be set; a
    // widget assigned to the screen afterwards would not reach this controller.
    older->loginIndicatorTxt = login.screen->loginIndicatorTxt;
    older->statusFailedLoginTxt = login.screen->statusFailedLoginTxt;
    older->uidLoginField = login.screen->emailInputField;
    older->accessCodeLoginField = login.screen->codeInputField;
    older->displayScript = display;
    older->loginBtn = login.screen->loginBtn;
    // This one is set by the scene builder after the login panel is built, which is why the
    // services are added after the overlays.
    older->loadingPanel = login.screen->loadingPanel;
    older->LoginAuthCheckScript = login.screen;

    managers.AddComponent<getUserData>();
    managers.AddComponent<WebRequestExample>();
    managers.AddComponent<References>();
    engine::Text* welcome = Label(canvas, "WelcomeLine", "", 16, {0.0f, 362.0f}, {500.0f, 24.0f});
    shape.Place(RectOf(*welcome), {0.0f, 166.0f});
    managers.AddComponent<GameManagers>()->messageText = welcome;
}

// Needs a UIManager on `managers` beforehand, because the register button is bound to it here.
// Leaves the screen's loader fields unset; the scene builder fills them once the overlays exist.
LoginParts BuildLoginPanel(ShapeLayout& shape, GameObject& canvas, GameObject& managers) {
    auto* screen = managers.AddComponent<LoginUIAutehnticator>();
    screen->game_name = GameConstanst::GameName;
    GameObject* panel = Group(canvas, "LoginPanel");
    // The card spans y -310 to 330 in portrait, so the register and web site buttons at -364 and
    // -432 lie below it, as children of the panel.
    GameObject* card = ShapedCard(shape, *panel, {0.0f, 10.0f}, {480.0f, 640.0f});
    shape.Place(
        RectOf(*Label(*card, "Heading", "Log in", 36, {0.0f, 282.0f}, {400.0f, 50.0f}, true)),
        {kLeftColumn, 152.0f});
    screen->dropdown = Choice(*card, "LoginKind", {"E-mail", "User ID", "Wallet"}, {0.0f, 218.0f},
                              {420.0f, 56.0f});
    shape.Place(RectOf(*screen->dropdown), {kLeftColumn, 98.0f});
    screen->emailInputField = Field(*card, "Identifier", std::string(login_texts::Placeholder(0)),
                                    {0.0f, 150.0f}, kWide, kIdentifierLimit);
    shape.Place(RectOf(*screen->emailInputField), {kLeftColumn, 36.0f});
    screen->emailPlaceHolderTxt = screen->emailInputField->placeholder.As<engine::Text>();
    // The 330 wide field centred on -45 spans -210 to 120, and the 80 wide button beside it 130 to
    // 210. Together they fill the same 420 units as the fields above.
    engine::InputField* code = Field(*card, "AccessCode", "Access code", {-45.0f, 80.0f},
                                     {330.0f, 60.0f}, kAccessCodeLimit);
    code->contentType = engine::InputContentType::Password;
    shape.Place(RectOf(*code), {kLeftColumn - 45.0f, -28.0f});
    screen->codeInputField = code;
    auto* visibility = code->gameObject()->AddComponent<PasswordVisibilityToggle>();
    visibility->passwordInputField = code;
    // Show and Hide take the same rectangle in both layouts, so a change to the place of one has
    // to be made to the other too.
    visibility->showPasswordButton =
        RoundButton(*card, "ShowCode", "Show", {170.0f, 80.0f}, {80.0f, 56.0f}, kQuiet);
    visibility->hidePasswordButton =
        RoundButton(*card, "HideCode", "Hide", {170.0f, 80.0f}, {80.0f, 56.0f}, kQuiet);
    shape.Place(RectOf(*visibility->showPasswordButton), {kLeftColumn + 170.0f, -28.0f});
    shape.Place(RectOf(*visibility->hidePasswordButton), {kLeftColumn + 170.0f, -28.0f});
    screen->rememberMeToggle = CheckBox(*card, "RememberMe", "Remember me", {-192.0f, 22.0f});
    shape.Place(RectOf(*screen->rememberMeToggle), {kLeftColumn - 192.0f, -82.0f});
    engine::Button* login =
        RoundButton(*card, "LoginButton", "LOG IN", {0.0f, -44.0f}, kBigButton, kPrimary);
    shape.Place(RectOf(*login), {kLeftColumn, -142.0f});
    // Handlers are bound by method name, so renaming the method means changing this string as
    // well; the other Bind calls work the same way.
    login->onClick.Bind(*screen, "Login");
    screen->loginBtn = login;
    screen->loginIndicatorTxt =
        Label(*card, "LoginIndicator", "", 18, {0.0f, -98.0f}, {440.0f, 26.0f});
    // The right column starts here: in landscape the status lines and the mail form stand beside
    // the login fields instead of below them.
    shape.Place(RectOf(*screen->loginIndicatorTxt), {kRightColumn, 162.0f});
    screen->statusFailedLoginTxt =
        Label(*card, "LoginStatus", "", 22, {0.0f, -126.0f}, {440.0f, 30.0f});
    shape.Place(RectOf(*screen->statusFailedLoginTxt), {kRightColumn, 132.0f});
    engine::Text* attempts = Label(*card, "AttemptsLine", "", 17, {0.0f, -164.0f}, {440.0f, 46.0f});
    shape.Place(RectOf(*attempts), {kRightColumn, 92.0f});
    // Starts hidden; the screen keeps a reference to the line through which it can be shown.
    attempts->gameObject()->SetActive(false);
    screen->threeAttempsCooldownTxt = attempts;
    engine::Text* mailHeading = Label(*card, "MailHeading", "Forgot your code? We mail you one.",
                                      20, {0.0f, -212.0f}, {440.0f, 30.0f});
    shape.Place(RectOf(*mailHeading), {kRightColumn, 50.0f});
    // Field and button share one row: 280 units centred on -70 end at 70, and the 120 wide button
    // centred on 150 starts at 90, which leaves a gap of 20.
    screen->emailSendCodeField = Field(*card, "MailAddress", "your@email.com", {-70.0f, -260.0f},
                                       {280.0f, 54.0f}, kIdentifierLimit, 22);
    shape.Place(RectOf(*screen->emailSendCodeField), {kRightColumn - 70.0f, 0.0f});
    engine::Button* send =
        RoundButton(*card, "SendCode", "Send", {150.0f, -260.0f}, {120.0f, 54.0f}, kSecondary);
    send->onClick.Bind(*screen, "SubmitEmail");
    shape.Place(RectOf(*send), {kRightColumn + 150.0f, 0.0f});
    screen->sendAccessCodeStatusTxt =
        Label(*card, "MailStatus", "", 18, {0.0f, -300.0f}, {440.0f, 28.0f});
    shape.Place(RectOf(*screen->sendAccessCodeStatusTxt), {kRightColumn, -42.0f});
    engine::Button* registration = RoundButton(*panel, "Register", "New here? Register",
                                               {0.0f, -364.0f}, {420.0f, 70.0f}, kSecondary);
    // The lookup is dereferenced unchecked, so the UIManager has to be added before this panel is
    // built.
    registration->onClick.Bind(*managers.GetComponent<UIManager>(), "OpenRegistrationPanel");
    PlaceBesideCard(shape, *registration, {kRightColumn, -92.0f});
    engine::Button* site = RoundButton(*panel, "WebSite", "Visit our web site", {0.0f, -432.0f},
                                       {300.0f, 46.0f}, kQuiet);
    site->onClick.Bind(*screen, "DirectToMainSite");
    PlaceBesideCard(shape, *site, {kRightColumn, -154.0f});
    return {panel, screen};
}

// A card's heading and the line under it, at the top of the wide card's left column.
void Heading(ShapeLayout& shape, GameObject& card, std::string heading, std::string intro) {
    // Place is given the label's rectangle directly, as nothing needs the heading after this; a
    // caller that wants to change it later would have to keep the label.
    shape.Place(RectOf(*Label(card, "Heading", std::move(heading), 34, {0.0f, 236.0f},
                              {440.0f, 50.0f}, true)),
                {kLeftColumn, 140.0f});
    shape.Place(
        RectOf(*Label(card, "Intro", std::move(intro), 20, {0.0f, 190.0f}, {440.0f, 30.0f})),
        {kLeftColumn, 96.0f});
}

GameObject* BuildRegisterPanel(ShapeLayout& shape, GameObject& canvas,
                               RegistrationManager& registration, GameObject& managers) {
    GameObject* panel = Group(canvas, "RegisterPanel");
    GameObject* card = ShapedCard(shape, *panel, {0.0f, -20.0f}, {480.0f, 560.0f});
    Heading(shape, *card, "Create your account", "We mail you a code to check the address.");
    registration.emailInput =
        Field(*card, "Email", "your@email.com", {0.0f, 124.0f}, kWide, kIdentifierLimit);
    shape.Place(RectOf(*registration.emailInput), {kLeftColumn, 34.0f});
    registration.referalCodeInput =
        Field(*card, "Referral", "Referral code (optional)", {0.0f, 50.0f}, kWide, kReferralLimit);
    shape.Place(RectOf(*registration.referalCodeInput), {kLeftColumn, -38.0f});
    engine::Button* send =
        RoundButton(*card, "SendVerification", "SEND CODE", {0.0f, -30.0f}, kBigButton, kPrimary);
    send->onClick.Bind(registration, "StartSendVerification");
    shape.Place(RectOf(*send), {kLeftColumn, -130.0f});
    registration.sendVerificationStatusText =
        Label(*card, "Status", "", 20, {0.0f, -92.0f}, {440.0f, 50.0f});
    shape.Place(RectOf(*registration.sendVerificationStatusText), {kRightColumn, 130.0f});
    engine::Button* haveCode = RoundButton(*card, "HaveCode", "I have a code", {0.0f, -150.0f},
                                           {300.0f, 54.0f}, kSecondary);
    shape.Place(RectOf(*haveCode), {kRightColumn, 64.0f});
    // Kept as an object rather than a button so that it can be switched on and off as a whole; the
    // scene builder also adds its opener to it.
    registration.verifyEmailBtn = haveCode->gameObject();
    haveCode->gameObject()->SetActive(false);
    MailHint(shape, *card, -214.0f, {kRightColumn, -20.0f});
    engine::Button* back =
        RoundButton(*panel, "Back", "Back to log in", {0.0f, -370.0f}, {300.0f, 56.0f}, kQuiet);
    back->onClick.Bind(*managers.GetComponent<UIManager>(), "OpenLoginPanel");
    PlaceBesideCard(shape, *back, {kRightColumn, -130.0f});
    panel->SetActive(false);
    return panel;
}

// Fills the code boxes and the status line of `registration`. The panel starts hidden and is
// opened over the register panel, which stays active underneath.
GameObject* BuildVerificationPanel(ShapeLayout& shape, GameObject& canvas,
                                   RegistrationManager& registration) {
    GameObject* panel = Group(canvas, "VerificationPanel");
    GameObject* card = ShapedCard(shape, *panel, {0.0f, -20.0f}, {480.0f, 560.0f});
    Heading(shape, *card, "Enter your code", "Type or paste the code from the mail.");
    for (int i = 0; i < kCodeFields; ++i) {
        // Centres six boxes around zero in steps of 70: i = 0 gives -175 and i = 5 gives 175.
        // Boxes 58 wide leave gaps of 12. The 2.5 is half of kCodeFields - 1 and must change with
        // it.
        const float x = (static_cast<float>(i) - 2.5f) * 70.0f;
        engine::InputField* box = Field(*card, "Code" + std::to_string(i + 1), "", {x, 110.0f},
                                        {58.0f, 72.0f}, kCodeFields, 34);
        box->textComponent->alignment = engine::TextAnchor::MiddleCenter;
        shape.Place(RectOf(*box), {kLeftColumn + x, 20.0f});
        // Appended from left to right, so the index in inputCodes is the position of the character
        // in the code.
        registration.inputCodes.emplace_back(box);
    }
    engine::Button* enter =
        RoundButton(*card, "Register", "REGISTER", {0.0f, 10.0f}, kBigButton, kPrimary);
    enter->onClick.Bind(registration, "StartUserRegistration");
    shape.Place(RectOf(*enter), {kLeftColumn, -80.0f});
    registration.VerificationStatusText =
        Label(*card, "Status", "", 20, {0.0f, -56.0f}, {440.0f, 50.0f});
    // Stays under its button in the left column, unlike the register panel's status line, which
    // moves to the right one.
    shape.Place(RectOf(*registration.VerificationStatusText), {kLeftColumn, -146.0f});
    MailHint(shape, *card, -214.0f, {kRightColumn, 60.0f});
    // Back to the address entry, whose own button leads on to the login: this panel lies over
    // it and would otherwise stay over the login panel too.
    engine::Button* back = RoundButton(*panel, "ChangeAddress", "Use another address",
                                       {0.0f, -370.0f}, {360.0f, 56.0f}, kQuiet);
    auto* closer = back->gameObject()->AddComponent<PanelOpener>();
    // The opener sits on the button but acts on the whole panel, so closing hides the button along
    // with it.
    closer->panel = panel;
    back->onClick.Bind(*closer, "Close");
    PlaceBesideCard(shape, *back, {kRightColumn, -130.0f});
    panel->SetActive(false);
    return panel;
}

// Takes no ShapeLayout: the centred 460 high card fits a 540 high canvas with 40 units to spare
// above and below, so one place serves both window shapes.
GameObject* BuildAccessCodePanel(GameObject& canvas, RegistrationManager& registration) {
    GameObject* panel = Group(canvas, "AccessCodePanel");
    // The translucent shade is created before the card so that it lies beneath it and dims what is
    // behind the panel.
    Panel(*panel, "Shade", {0.02f, 0.03f, 0.10f, 0.6f});
    GameObject* card = Card(*panel, "Card", {0.0f, 0.0f}, {480.0f, 460.0f});
    Label(*card, "Heading", "Welcome aboard!", 36, {0.0f, 180.0f}, {440.0f, 50.0f}, true);
    Label(*card, "Intro", "Your access code:", 22, {0.0f, 120.0f}, {440.0f, 30.0f});
    registration.userAccessCodeTxt =
        Label(*card, "AccessCode", "", 40, {0.0f, 56.0f}, {440.0f, 60.0f}, true);
    Label(*card, "Keep", "Keep it safe: you log in with it.", 20, {0.0f, -6.0f}, {440.0f, 30.0f});
    RoundButton(*card, "Continue", "CONTINUE", {0.0f, -120.0f}, kBigButton, kPrimary)
        ->onClick.Bind(registration, "Continue");
    panel->SetActive(false);
    return panel;
}

}  // namespace

// The returned pointer owns the root, and everything else is created beneath it, so the raw
// pointers used here are good only as long as that tree lives.
std::unique_ptr<GameObject> BuildFirebaseLoginScene() {
    auto scene = GameObject::CreateDetached("Scenes/FirebaseLogin");
    GameObject* managers = GameObject::Create("LoginManagers", scene->transform());
    // Comes first because the login and register panels bind buttons to this component while they
    // are being built.
    auto* panels = managers->AddComponent<UIManager>();
    managers->AddComponent<CheckedLogginDetails>();

    GameObject* canvas = GameObject::Create("Canvas", scene->transform());
    auto* canvasComponent = canvas->AddComponent<engine::Canvas>();
    canvasComponent->referenceResolution = kCanvasSize;
    canvas->AddComponent<engine::RectTransform>();
    auto& shape = *canvas->AddComponent<ShapeLayout>();
    // Created before the other canvas children so that they are drawn over it.
    Panel(*canvas, "Background", kGround);
    shape.Place(
        RectOf(*Label(*canvas, "Title", "BRAMO", 72, {0.0f, 418.0f}, {500.0f, 84.0f}, true)),
        {0.0f, 222.0f});

    const LoginParts login = BuildLoginPanel(shape, *canvas, *managers);
    auto* registration = managers->AddComponent<RegistrationManager>();
    registration->game_name = GameConstanst::GameName;
    registration->loginUIAutehnticator = login.screen;
    registration->loginPanel = login.panel;
    registration->registerPanel = BuildRegisterPanel(shape, *canvas, *registration, *managers);
    GameObject* verification = BuildVerificationPanel(shape, *canvas, *registration);
    registration->verificationPanel = verification;
    registration->showAccessCodePanel = BuildAccessCodePanel(*canvas, *registration);
    panels->loginPanel = login.panel;
    panels->registrationPanel = registration->registerPanel;
    // Wired here, once both panels exist: the button belongs to the register panel and opens the
    // verification panel. Its object is inactive at this point, which does not hinder adding a
    // component.
    auto* haveCode = registration->verifyEmailBtn->AddComponent<PanelOpener>();
    haveCode->panel = verification;
    registration->verifyEmailBtn->GetComponent<engine::Button>()->onClick.Bind(*haveCode, "Open");

    engine::Text* warning = Label(*canvas, "WarningLine", "", 18, {0.0f, 342.0f}, {500.0f, 24.0f});
    // In landscape the line spans y 134 to 158, just above the wide card's top edge at 132.
    shape.Place(RectOf(*warning), {0.0f, 146.0f});
    managers->AddComponent<LogManager>()->_warningText = warning;

    // Each Overlay call sets `caption` anew, so it has to be stored before the next call. The one
    // from "LoginLoader" is not kept, as that text is fixed.
    engine::Text* caption = nullptr;
    // The overlays follow the panels so that they cover them while something is loading.
    login.screen->loaderUI = Overlay(*canvas, "MailLoader", "", caption);
    login.screen->loadingText = caption;
    login.screen->loadingPanel = Overlay(*canvas, "LoginLoader", "Logging in...", caption);
    registration->loaderPanel = Overlay(*canvas, "RegistrationLoader", "", caption);
    registration->loaderText = caption;
    // Runs after the overlays, since it copies the screen's loadingPanel, which has only just been
    // set.
    AddLoginServices(shape, *canvas, *managers, login);
    return scene;
}
