/*
 * Builds the settings panel's object tree in code and connects it to a SettingsMenu.
 * LayOutSettingsMenu adds the component, links it with the language menu both ways, and calls one
 * function per section; each creates its controls, stores references to them in the menu's fields
 * and binds the buttons to the menu's methods. Labels with texts in several languages are bound to
 * Language, while those the menu writes itself stay unbound. The order in which list entries are
 * added matters, because SettingsMenu addresses them by index. The menu's uiHolder, mail menu,
 * animations and seams are not set here.
 */
#include "core/SettingsMenuScene.h"

#include <string>
#include <vector>

#include "core/AvatarButton.h"
#include "core/Palette.h"
#include "core/RecordAssets.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "core/SettingsMenu.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
const Color panelColor = Color::FromBytes(30, 26, 46);
const Color rowColor = Color::FromBytes(54, 46, 84);
const Color buttonColor = Color::FromBytes(86, 70, 130);
const Color saveColor = palette::moss;
const Color quitColor = palette::brick;
const Color mailColor = Color::FromBytes(230, 60, 60);
const Color frameColor = Color::FromBytes(16, 14, 24);

// Unlike the shared function of the same name, this overload also gives the child a coloured
// image, so the colour argument decides which of the two is called.
SceneObject& Stretched(SceneObject& parent, const char* name, Color color) {
    SceneObject& child = parent.CreateChild(name);
    child.AddComponent<UiRect>().Stretch();
    child.AddComponent<Image>().color = color;
    return child;
}

Image& Icon(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, float size, const Picture& sprite) {
    Image& image = UiImage(parent, name, anchor, position, {size, size}, Color::White());
    image.sprite = SpriteOf(sprite);
    image.preserveAspect = true;
    // Icons lie on top of buttons, so they let the pointer through; otherwise a tap on the picture
    // would not reach the button below it.
    image.blocksPointer = false;
    return image;
}

// Holds references to parts owned by the scene, so it is meant for use right after the button is
// made, not for keeping. Being references, they cannot be pointed at another button later.
struct Labelled {
    SceneObject& object;
    Button& button;
    Text& label;
};

// A button with a coloured face and a label in the four languages (or a fixed text when words is null).
Labelled LabelButton(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                     const LangTexts* words, Language& language, const std::string& fixed = {}) {
    SceneObject& object = UiChild(parent, name, anchor, position, size);
    object.AddComponent<Image>().color = color;
    // The label starts with the first language's text; binding it below hands later changes to
    // Language. With neither words nor a fixed text it stays empty, as for a button that shows an
    // icon.
    Text& label = UiLabel(object, "Label", {0.5f, 0.5f}, {0.f, 0.f}, size, words ? (*words)[0] : fixed, 18);
    if (words) language.Bind(label, *words);
    return {object, object.AddComponent<Button>(), label};
}

// The holdings: gold, the three building materials, total power and gems, each by its picture.
void LayOutHoldings(SettingsMenu& menu, SceneObject& root) {
    // The order must match the amounts in SettingsMenu::OpenTopMenu, which fills the texts by
    // index: gold, items 5, 6 and 7, total power, gems. Swapping two pictures here alone would put
    // a number beside the wrong one.
    const Picture pictures[] = {"item_coin_old", "item_ore_iron", "item_timber", "item_cloth", "w_sword_0",
                                "item_stone_star"};
    SceneObject& box = UiChild(root, "Holdings", {0.5f, 1.f}, {0.f, -212.f}, {500.f, 110.f});
    box.AddComponent<Image>().color = rowColor;
    for (int k = 0; k < 6; ++k) {
        // Three columns 165 apart and two rows 50 apart. Entry 4 is in column 1, row 1, so its
        // icon is at 185, -62 and its amount 44 further right, at 229, -62.
        const Vec2 at{20.f + 165.f * (k % 3), -12.f - 50.f * (k / 3)};
        Icon(box, ("Icon" + std::to_string(k)).c_str(), {0.f, 1.f}, at, 36.f, pictures[k]);
        Text& amount = UiLabel(box, ("Amount" + std::to_string(k)).c_str(), {0.f, 1.f}, at + Vec2{44.f, 0.f},
                               {110.f, 36.f}, "0");
        amount.alignment = TextAnchor::MiddleLeft;
        // Added in step with the icons, so text k belongs to picture k. The "0" is shown until
        // OpenTopMenu writes the real amount.
        menu.textAmounts.push_back(&amount);
    }
}

// The profile: the chosen picture (a tap opens the chooser), the name and the unread-mail dot.
void LayOutProfile(SettingsMenu& menu, SceneObject& root, Language& language) {
    SceneObject& frame = UiChild(root, "AvatarButton", {0.f, 1.f}, {20.f, -80.f}, {110.f, 110.f});
    frame.AddComponent<Image>().color = frameColor;
    frame.AddComponent<Button>().onClick.Add(&menu, &SettingsMenu::OpenProfilePictureChoices,
                                             "SettingsMenu::OpenProfilePictureChoices");
    // The picture is a stand-by until ShowStoredAvatar replaces its sprite with the stored choice.
    menu.playerAvatar = &Icon(frame, "Picture", {0.5f, 0.5f}, {0.f, 0.f}, 96.f, "face_lumino");
    menu.playerName = &UiLabel(root, "PlayerName", {0.f, 1.f}, {150.f, -112.f}, {250.f, 36.f}, "", 24);
    menu.playerName->alignment = TextAnchor::MiddleLeft;
    menu.upImageMail = &UiImage(root, "MailDot", {0.f, 1.f}, {118.f, -74.f}, {16.f, 16.f}, mailColor).object();
    // The label is not bound to Language because ShowAccount writes it. ShowAccount also finds
    // this button as the label's parent, which holds because LabelButton puts the label directly
    // below the button's object.
    Labelled signIn = LabelButton(root, "SignInButton", {0.f, 1.f}, {150.f, -152.f}, {170.f, 44.f}, saveColor,
                                  nullptr, language, Language::signIn[0]);
    signIn.button.onClick.Add(&menu, &SettingsMenu::OnLoginButton, "SettingsMenu::OnLoginButton");
    menu.logInOutButtonText = &signIn.label;
    Labelled signOut = LabelButton(root, "SignOutButton", {0.f, 1.f}, {330.f, -152.f}, {170.f, 44.f}, quitColor,
                                   &Language::signOut, language);
    // The screen is looked up when the button is pressed, not now: LayOutLogOutConfirmation runs
    // after this function, so the field is not yet set here.
    signOut.button.onClick.AddFunction([&menu] { menu.confirmLogOutScreen->SetShown(true); });
    menu.signOutButton = &signOut.button.object();
}

// Sound, language, walking controls, animation level and the on-screen buttons' offset.
void LayOutSettingsRows(SettingsMenu& menu, SceneObject& root, Language& language) {
    SceneObject& sound = UiChild(root, "SoundButton", {0.5f, 1.f}, {-170.f, -350.f}, {140.f, 100.f});
    sound.AddComponent<Image>().color = buttonColor;
    sound.AddComponent<Button>().onClick.Add(&menu, &SettingsMenu::SoundButton, "SettingsMenu::SoundButton");
    // Picture 0 means on and 1 off, as SoundButton and OpenTopMenu index them. The list must be
    // filled before the next line reads its first entry.
    menu.soundSprites = {"ui_sound#0", "ui_sound#1"};
    menu.soundImage = &Icon(sound, "Icon", {0.5f, 0.5f}, {0.f, 0.f}, 80.f, menu.soundSprites[0]);

    Labelled lang = LabelButton(root, "LanguageButton", {0.5f, 1.f}, {0.f, -350.f}, {140.f, 100.f}, buttonColor,
                                &Language::languageType, language);
    lang.button.onClick.Add(&menu, &SettingsMenu::LanguageButton, "SettingsMenu::LanguageButton");

    SceneObject& controls = UiChild(root, "ControlsButton", {0.5f, 1.f}, {170.f, -350.f}, {140.f, 100.f});
    controls.AddComponent<Image>().color = buttonColor;
    controls.AddComponent<Button>().onClick.Add(&menu, &SettingsMenu::ControlsButton, "SettingsMenu::ControlsButton");
    // Both pictures share one spot and one of them is shown at a time: 0 while the move buttons
    // are on, 1 while they are off. UpdateSettingsSubMenu swaps them by these indexes.
    for (int k = 0; k < 2; ++k) {
        Image& icon = Icon(controls, ("Toggle" + std::to_string(k)).c_str(), {0.5f, 0.5f}, {0.f, 10.f}, 64.f,
                              "ui_controls#" + std::to_string(k));
        menu.controlsToggle.push_back(&icon.object());
    }
    menu.controlsToggle[1]->SetShown(false);  // the move buttons start on
    language.Bind(UiLabel(controls, "Label", {0.5f, 0.f}, {0.f, 4.f}, {130.f, 20.f}, Language::controls[0], 14),
                  Language::controls);

    SceneObject& graphics = UiChild(root, "GraphicsButton", {0.5f, 1.f}, {-170.f, -470.f}, {140.f, 100.f});
    graphics.AddComponent<Image>().color = buttonColor;
    graphics.AddComponent<Button>().onClick.Add(&menu, &SettingsMenu::GraphicsButton, "SettingsMenu::GraphicsButton");
    language.Bind(UiLabel(graphics, "Label", {0.5f, 1.f}, {0.f, -8.f}, {130.f, 24.f}, language.graphics[0], 14),
                  language.graphics);
    // Left unbound because its text depends on the animation level as well as the language;
    // UpdateSettingsSubMenu writes it.
    menu.lowHighText = &UiLabel(graphics, "LowHigh", {0.5f, 0.f}, {0.f, 14.f}, {130.f, 40.f}, Language::high[0], 24);

    // The offset pad: four arrows round the position text.
    SceneObject& pad = UiChild(root, "ScreenButtons", {0.5f, 1.f}, {85.f, -460.f}, {300.f, 130.f});
    pad.AddComponent<Image>().color = rowColor;
    struct Arrow { const char* name; const char* mark; Vec2 at; int dir; };
    // The last number is the direction passed to AdjustScreenButtons and must agree with its
    // switch: 0 up, 1 down, 2 left, 3 right. That method moves uiHolder, which has to be set
    // before an arrow is pressed.
    for (const Arrow& a : {Arrow{"Up", "^", {0.f, 40.f}, 0}, Arrow{"Down", "v", {0.f, -40.f}, 1},
                           Arrow{"Left", "<", {-110.f, 0.f}, 2}, Arrow{"Right", ">", {110.f, 0.f}, 3}}) {
        LabelButton(pad, a.name, {0.5f, 0.5f}, a.at, {60.f, 40.f}, buttonColor, nullptr, language, a.mark)
            .button.onClick.Add(&menu, &SettingsMenu::AdjustScreenButtons, a.dir, "SettingsMenu::AdjustScreenButtons");
    }
    // AdjustScreenButtons rewrites this text at each step; until the first step it shows the zero
    // offset whatever is stored.
    menu.currHolderPosText = &UiLabel(pad, "Position", {0.5f, 0.5f}, {0.f, 0.f}, {150.f, 30.f}, "x:0 - y:0");
}

// Save, quit and the community link (the castle's page closes the panel).
void LayOutActions(SettingsMenu& menu, SceneObject& root, Language& language) {
    // The save button shows the book the game is written into.
    Labelled save = LabelButton(root, "SaveButton", {0.5f, 0.f}, {-130.f, 190.f}, {220.f, 60.f}, saveColor, nullptr,
                                language);
    save.button.onClick.Add(&menu, &SettingsMenu::SaveButton, "SettingsMenu::SaveButton");
    Icon(save.object, "Icon", {0.5f, 0.5f}, {0.f, 0.f}, 48.f, "item_tome");
    LabelButton(root, "QuitButton", {0.5f, 0.f}, {130.f, 190.f}, {220.f, 60.f}, quitColor, &Language::quit,
                language).button.onClick.Add(&menu, &SettingsMenu::QuitGameButton, "SettingsMenu::QuitGameButton");
    LabelButton(root, "DiscordButton", {0.5f, 0.f}, {0.f, 110.f}, {220.f, 60.f}, buttonColor, nullptr, language,
                "Discord").button.onClick.Add(&menu, &SettingsMenu::DiscordButton, "SettingsMenu::DiscordButton");
}

// The pictures the chooser offers and what unlocks each: a type and a number.
struct AvatarChoice {
    Picture picture;
    int type, number;
};
// A picture's place in this list becomes its number, and that number is what the player's choice
// is stored as. The list has 21 entries: 0 is the first face, 1 to 12 are the heroes and 13 to 20
// the rest. Inserting or reordering entries would change the picture of players who have already
// chosen, so new ones belong at the end.
std::vector<AvatarChoice> AvatarChoices() {
    std::vector<AvatarChoice> choices = {{"face_lumino", 2, 0}};
    for (int hero = 0; hero < 12; ++hero) choices.push_back({"hero" + std::to_string(hero) + "_face", 0, hero});
    for (const AvatarChoice& more : {AvatarChoice{"mon_0", 2, 1}, AvatarChoice{"mon_10", 2, 2},
                                     AvatarChoice{"face_villager", 2, 3}, AvatarChoice{"face_king", 2, 4},
                                     AvatarChoice{"face_oldman", 2, 5}, AvatarChoice{"mon_30", 1, 0},
                                     AvatarChoice{"item_skull", 1, 1}, AvatarChoice{"mon_38", 1, 2}})
        choices.push_back(more);
    return choices;
}

void LayOutAvatarMenu(SettingsMenu& menu, SceneObject& root, Language& language) {
    SceneObject& chooser = Stretched(root, "AvatarMenu", Color::FromBytes(0, 0, 0, 190));
    menu.avatarMenu = &chooser;
    // Wide enough for the five columns: the cells are 84 wide and their centres run from -184 to
    // 184, which takes 452 of the 480. The 21 pictures need five rows and end 462 below the top of
    // the 600.
    SceneObject& grid = UiChild(chooser, "Pictures", {0.5f, 0.5f}, {0.f, 40.f}, {480.f, 600.f});
    grid.AddComponent<Image>().color = panelColor;
    int index = 0;
    for (const AvatarChoice& choice : AvatarChoices()) {
        // Placed by their order among the grid's children, so the locked ones can gather at the end.
        SceneObject& cell = grid.CreateChild("Avatar" + std::to_string(index++));
        // Just the size is set here; ArrangeAvatars gives the anchors, pivot and position each
        // time the chooser opens.
        cell.AddComponent<UiRect>().SetSize({84.f, 84.f});
        cell.AddComponent<Image>().color = frameColor;
        AvatarButton& avatar = cell.AddComponent<AvatarButton>();
        avatar.sm = &menu;
        avatar.avatarType = choice.type;
        avatar.numberToSet = choice.number;
        // ShowStoredAvatar copies its sprite from this image, so every entry needs one.
        avatar.avatarImage = &Icon(cell, "Picture", {0.5f, 0.5f}, {0.f, 0.f}, 76.f, choice.picture);
        cell.AddComponent<Button>().onClick.Add(&avatar, &AvatarButton::SelectAvatarPicture,
                                                "AvatarButton::SelectAvatarPicture");
        // Added in the order of AvatarChoices, which SetAllAvatarButtonsFirstTime later turns into
        // the buttons' numbers.
        menu.avatars.push_back(&avatar);
    }
    LabelButton(chooser, "CloseButton", {0.5f, 0.f}, {0.f, 90.f}, {220.f, 60.f}, buttonColor, &Language::back,
                language).button.onClick.Add(&menu, &SettingsMenu::ExitAvatarMenu, "SettingsMenu::ExitAvatarMenu");
    // Hidden until OpenProfilePictureChoices shows it.
    chooser.SetShown(false);
}

// Builds the question shown before signing out. The sign-out button opens it, the confirm button
// ends the session through ConfirmLogoutButton, which also hides it, and the back button just
// hides it.
void LayOutLogOutConfirmation(SettingsMenu& menu, SceneObject& root, Language& language) {
    SceneObject& confirm = Stretched(root, "ConfirmLogOut", Color::FromBytes(0, 0, 0, 190));
    menu.confirmLogOutScreen = &confirm;
    SceneObject& box = UiChild(confirm, "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f});
    box.AddComponent<Image>().color = panelColor;
    language.Bind(UiLabel(box, "Title", {0.5f, 1.f}, {0.f, -20.f}, {380.f, 40.f}, Language::signOut[0], 24),
                  Language::signOut);
    LabelButton(box, "ConfirmButton", {0.5f, 0.f}, {-95.f, 30.f}, {170.f, 56.f}, quitColor, &Language::confirm,
                language)
        .button.onClick.Add(&menu, &SettingsMenu::ConfirmLogoutButton, "SettingsMenu::ConfirmLogoutButton");
    LabelButton(box, "BackButton", {0.5f, 0.f}, {95.f, 30.f}, {170.f, 56.f}, buttonColor, &Language::back, language)
        .button.onClick.AddFunction([&confirm] { confirm.SetShown(false); });
    confirm.SetShown(false);
}
}  // namespace

SettingsMenu& LayOutSettingsMenu(SceneObject& panel, SaveLoad& sl, Language& language) {
    // On the castle's page when it has one, else a panel of its own that takes the taps meant for the castle.
    if (!panel.GetComponent<UiRect>()) panel.AddComponent<UiRect>().Stretch();
    if (!panel.GetComponent<Image>()) panel.AddComponent<Image>().color = panelColor;
    // Added without a test for an existing one, unlike the rectangle and the image, so a panel
    // should be laid out once. The new component's lists start empty, which the sections rely on
    // when they append to them.
    SettingsMenu& menu = panel.AddComponent<SettingsMenu>();
    menu.sl = &sl;
    menu.languageMenu = &language;
    // Links back, so the language menu can reach the settings as the settings reach it.
    language.settingsMenu = &menu;
    LayOutProfile(menu, panel, language);
    LayOutHoldings(menu, panel);
    LayOutSettingsRows(menu, panel, language);
    LayOutActions(menu, panel, language);
    LayOutAvatarMenu(menu, panel, language);
    LayOutLogOutConfirmation(menu, panel, language);
    return menu;
}
