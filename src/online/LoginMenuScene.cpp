// The account panel's screens, laid over the title screen (and reached from the castle and the settings).
#include <string>
#include <tuple>

#include "core/CoreScene.h"
#include "core/Helpers.h"
#include "core/Palette.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "core/StartWindow.h"
#include "online/LoginMenu.h"
#include "online/OnlineScene.h"
#include "online/Web.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/InputField.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr int loginOrder = 6;
const Color dimColor = Color::FromBytes(0, 0, 0, 160);
const Color panelColor = palette::midnight;
const Color rimColor = palette::gold;
const Color fieldColor = palette::snow;
const Color inkColor = palette::ink;
const Color hintColor = Color::FromBytes(148, 176, 194);
const Color goColor = palette::fern;
const Color otherColor = palette::violet;
const Color warnColor = palette::coral;

// Holds references to the menu and the language for the span of one layout; the helpers below put
// new objects under the menu and register labels with the language.
struct Builder {
    LoginMenu& menu;
    Language& language;

    // A centred label in the current language; bound, it follows every change of language.
    Text& Words(SceneObject& parent, const char* name, Vec2 position, Vec2 size, int fontSize, const LangTexts& words,
                Color color = Color::White(), bool bound = true, Vec2 anchor = {0.5f, 1.f}) {
        // The label starts with the first language's words and Bind then takes over. An unbound
        // label keeps those words until the menu writes others.
        Text& text = UiLabel(parent, name, anchor, position, size, words[0], fontSize, color);
        if (bound) language.Bind(text, words);
        return text;
    }

    // A pixel-art mark at a whole-number scale.
    void Mark(SceneObject& parent, const char* name, Vec2 position, float size, const char* sprite) {
        Image& image = UiImage(parent, name, {0.5f, 1.f}, position, {size, size}, Color::White());
        image.sprite = SpriteOf(sprite);
        image.preserveAspect = true;
        image.blocksPointer = false;
    }

    // A dark panel with a brass rim, centred on the screen.
    SceneObject& Panel(const char* name, float height) {
        // The rim is 8 larger than the inside in both directions, so 4 show on each side: a height
        // of 220 gives a rim of 448 by 228 around an inside of 440 by 220.
        SceneObject& rim = UiChild(menu.object(), name, {0.5f, 0.5f}, {0.f, 0.f}, {448.f, height + 8.f});
        rim.AddComponent<Image>().color = rimColor;
        // Each panel starts hidden, and LoginMenu shows the one it needs.
        rim.SetShown(false);
        SceneObject& inside = Stretched(rim, "Inside");
        inside.GetComponent<UiRect>()->sizeDelta = {-8.f, -8.f};
        inside.AddComponent<Image>().color = panelColor;
        return rim;
    }

    // The label argument is also a switch: passing it hands the label back and leaves it unbound,
    // for buttons whose words the menu sets itself. Without it the label follows the language.
    Button& Choice(SceneObject& parent, const char* name, Vec2 position, Color color, const LangTexts& words,
                   Text** label = nullptr) {
        SceneObject& object = UiChild(parent, name, {0.5f, 1.f}, position, {180.f, 52.f});
        object.AddComponent<Image>().color = color;
        Text& text =
            Words(object, "Label", {0.f, 0.f}, {170.f, 44.f}, 22, words, Color::White(), !label, {0.5f, 0.5f});
        if (label) *label = &text;
        return object.AddComponent<Button>();
    }

    // Stacks a caption at y and the input box 40 below, with the mark to its left. For the user
    // name y is -70, so the box is centred at -110; the password's -160 puts its box at -200.
    InputField& Field(SceneObject& parent, const char* name, float y, const LangTexts& caption, const char* mark,
                      InputField::ContentType type) {
        Words(parent, (std::string(name) + "Caption").c_str(), {30.f, y}, {300.f, 24.f}, 16, caption, hintColor)
            .alignment = TextAnchor::MiddleLeft;
        Mark(parent, (std::string(name) + "Mark").c_str(), {-176.f, y - 40.f}, 48.f, mark);
        SceneObject& box = UiChild(parent, name, {0.5f, 1.f}, {30.f, y - 40.f}, {320.f, 44.f});
        box.AddComponent<Image>().color = fieldColor;
        InputField& field = box.AddComponent<InputField>();
        field.contentType = type;
        // Wider than the 12 units a new account may use, so an overlong name can be typed and is
        // then turned down by the check in LoginMenu.
        field.characterLimit = 24;
        Text& shown = UiText(box, "Text", {0.5f, 0.5f}, {0.f, 0.f}, {300.f, 40.f}, 20);
        shown.color = inkColor;
        shown.alignment = TextAnchor::MiddleLeft;
        // Lets a tap on the typed text reach the box beneath, which carries the input field.
        shown.blocksPointer = false;
        field.textComponent = &shown;
        Text& placeholder =
            Words(box, "Placeholder", {0.f, 0.f}, {300.f, 40.f}, 18, language.enterText, hintColor, true, {0.5f, 0.5f});
        placeholder.alignment = TextAnchor::MiddleLeft;
        field.placeholder = &placeholder.object();
        return field;
    }
};

// New starts the game's intro on the start window, while Load stays in this panel and opens the
// form.
void LayOutNewGameChoices(Builder& b, StartWindow& start) {
    SceneObject& panel = b.Panel("NewGameChoices", 220.f);
    b.Mark(panel, "Guide", {0.f, -70.f}, 96.f, "face_lumino");
    Button& fresh = b.Choice(panel, "New", {-100.f, -160.f}, goColor, b.language.newWord);
    fresh.onClick.Add(&start, &StartWindow::StartNewGameIntro, "StartWindow::StartNewGameIntro");
    b.Choice(panel, "Load", {100.f, -160.f}, otherColor, Language::load)
        .onClick.Add(&b.menu, &LoginMenu::LoadGameFromDatabase, "LoginMenu::LoadGameFromDatabase");
    b.menu.newGameChoices = &panel;
}

void LayOutCreateUserChoices(Builder& b) {
    SceneObject& panel = b.Panel("CreateUserChoices", 280.f);
    b.Words(panel, "Title", {0.f, -36.f}, {400.f, 40.f}, 26, b.language.registerUser);
    b.Mark(panel, "Guide", {-160.f, -110.f}, 64.f, "face_lumino");
    b.Words(panel, "Info", {40.f, -110.f}, {320.f, 90.f}, 16, b.language.registerInfo);
    Button& create = b.Choice(panel, "Create", {-100.f, -220.f}, goColor, Language::create);
    // Listener order matters: the mode is set first because OpenUserInfoMenu labels the form from
    // it. Swapped, the form would open with the words of the previous mode.
    create.onClick.Add(&b.menu, &LoginMenu::SetIsCreateNewUser, true, "LoginMenu::SetIsCreateNewUser");
    create.onClick.Add(&b.menu, &LoginMenu::OpenUserInfoMenu, "LoginMenu::OpenUserInfoMenu");
    b.Choice(panel, "Offline", {100.f, -220.f}, otherColor, b.language.offline)
        .onClick.Add(&b.menu, &LoginMenu::SetGameToOfflineGame, "LoginMenu::SetGameToOfflineGame");
    b.menu.createUserChoices = &panel;
}

void LayOutCreateOrSignIn(Builder& b) {
    SceneObject& panel = b.Panel("CreateOrSignInMenu", 300.f);
    b.Mark(panel, "Guide", {0.f, -56.f}, 64.f, "face_lumino");
    // Both buttons take the same two steps and differ in the flag alone: Create passes true and
    // SignIn false, so each press sets the mode afresh and no earlier choice lingers.
    for (auto [name, x, createNew, color, words] :
         {std::tuple{"Create", -100.f, true, goColor, &Language::create},
          std::tuple{"SignIn", 100.f, false, otherColor, &Language::signIn}}) {
        Button& button = b.Choice(panel, name, {x, -120.f}, color, *words);
        button.onClick.Add(&b.menu, &LoginMenu::SetIsCreateNewUser, createNew, "LoginMenu::SetIsCreateNewUser");
        button.onClick.Add(&b.menu, &LoginMenu::OpenUserInfoMenu, "LoginMenu::OpenUserInfoMenu");
    }
    b.Words(panel, "Warning", {0.f, -190.f}, {420.f, 40.f}, 16, b.language.regOrSignIn, warnColor);
    b.Choice(panel, "Back", {0.f, -236.f}, otherColor, Language::back)
        .onClick.Add(&b.menu, &LoginMenu::OnBackLoginMenu, "LoginMenu::OnBackLoginMenu");
    b.menu.createOrSignInMenu = &panel;
}

void LayOutForm(Builder& b) {
    SceneObject& panel = b.Panel("LoginForm", 400.f);
    // Left unbound because LabelForm writes either the create or the sign-in words here; a binding
    // could put the sign-in words back on a language change.
    b.menu.titleText =
        &b.Words(panel, "Title", {0.f, -34.f}, {400.f, 40.f}, 26, Language::signIn, Color::White(), false);
    b.menu.userNameText =
        &b.Field(panel, "UserName", -70.f, b.language.username, "ui_user", InputField::ContentType::Standard);
    b.menu.passwordText =
        &b.Field(panel, "Password", -160.f, b.language.password, "ui_key", InputField::ContentType::Password);
    Text& info = b.Words(panel, "InfoText", {0.f, -270.f}, {420.f, 48.f}, 16, b.language.charSet, rimColor);
    // The character rules matter only to new accounts, so SetIsCreateNewUser shows them when it
    // turns that mode on.
    info.object().SetShown(false);
    b.menu.infoText = &info;
    // Filled in by Choice, which gets its address, before it is stored in the menu below.
    Text* label = nullptr;
    b.Choice(panel, "LoginButton", {-100.f, -330.f}, goColor, Language::signIn, &label)
        .onClick.Add(&b.menu, &LoginMenu::OnLoginButton, "LoginMenu::OnLoginButton");
    // Unbound: the form's mode names it.
    b.menu.loginButtonText = label;
    b.Choice(panel, "Back", {100.f, -330.f}, otherColor, Language::back)
        .onClick.Add(&b.menu, &LoginMenu::CloseForm, "LoginMenu::CloseForm");
    b.menu.loginMenu = &panel;
}

void LayOutNoInternet(Builder& b) {
    SceneObject& panel = b.Panel("NoInternetMenu", 330.f);
    b.Mark(panel, "Signal", {0.f, -50.f}, 64.f, "ui_offline");
    // Unbound: titled by the network's state when it opens.
    b.menu.noIntTitleText =
        &b.Words(panel, "Title", {0.f, -120.f}, {420.f, 56.f}, 18, Language::noInternet, Color::White(), false);
    b.Choice(panel, "Load", {-100.f, -190.f}, goColor, Language::load)
        .onClick.Add(&b.menu, &LoginMenu::TryAgainInternetButton, "LoginMenu::TryAgainInternetButton");
    // Playing on with the device's save: the panel closes and the account stays for the next start.
    SceneObject* menuObject = &b.menu.object();
    // The function keeps a plain pointer to the panel's root. The button lies beneath that same
    // object, so the pointer is used while the root still exists.
    b.Choice(panel, "Offline", {100.f, -190.f}, otherColor, b.language.offline)
        .onClick.AddFunction([menuObject] { menuObject->SetShown(false); });
    SceneObject& box = UiChild(panel, "DontAskToggle", {0.5f, 1.f}, {-150.f, -260.f}, {28.f, 28.f});
    box.AddComponent<Image>().color = fieldColor;
    SceneObject& check = UiChild(box, "Check", {0.5f, 0.5f}, {0.f, 0.f}, {16.f, 16.f});
    check.AddComponent<Image>().color = goColor;
    Toggle& toggle = box.AddComponent<Toggle>();
    toggle.graphic = &check;
    // Restores the stored choice, where 1 means on. The store is asked for only if one exists;
    // without it the toggle starts off.
    toggle.isOn = PreferenceStore::HasShared() && PreferenceStore::Shared().GetInt("DontAskInternet") == 1;
    // Attached after isOn is restored, so setting the initial state doesn't write the preference
    // back. From then on the toggle's new value is passed along with each change.
    toggle.onValueChanged.AddDynamic(&b.menu, &LoginMenu::SetDontAskAgain, "LoginMenu::SetDontAskAgain");
    b.Words(panel, "DontAsk", {40.f, -260.f}, {320.f, 28.f}, 16, Language::dontAskAgain).alignment =
        TextAnchor::MiddleLeft;
    b.Words(panel, "AlwaysOnline", {0.f, -304.f}, {420.f, 28.f}, 14, b.language.alwaysIntFirst, hintColor);
    b.menu.dontAskInternetToggle = &toggle;
    b.menu.noInternetMenu = &panel;
}
}  // namespace

// Needs online.web with its save and language already in place, since they are dereferenced
// without a test. It builds the root, then the five panels, and at the end links the menu with the
// online scene and Web.
void LayOutLoginMenu(OnlineScene& online, SceneAssembly& scene, StartWindow& start) {
    // Over every screen but the messages: the castle and the settings open it too.
    SceneObject& root = Stretched(scene.Canvas("LoginMenu", loginOrder), "Panel");
    root.AddComponent<Image>().color = dimColor;  // takes the taps meant for the screen below
    LoginMenu& login = root.AddComponent<LoginMenu>();
    login.web = online.web;
    login.helper = Helpers::staticHelper;
    Builder b{login, *online.web->sl->language};
    LayOutNewGameChoices(b, start);
    LayOutCreateUserChoices(b);
    LayOutCreateOrSignIn(b);
    LayOutForm(b);
    LayOutNoInternet(b);
    // Hidden only after all panels are built; the menu's open methods show the root again together
    // with the panel they want.
    root.SetShown(false);
    online.login = &login;
    // Links both ways: the menu got Web above, and Web now gets the menu and the start window.
    online.web->loginMenu = &login;
    online.web->sw = &start;
}
