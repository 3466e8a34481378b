/*
 * Lays out the keypad, difficulty, intro and loading screens, creating their objects, placing them
 * and attaching button handlers. The keypad goes through AddWindow and so takes its place in the
 * Windows order. The other three are plain canvases outside that list, but they need LayOutMain to
 * have run because they use saveLoad or helpers. The intro and loading screens are left hidden for
 * other code to show.
 */
#include "core/CoreScreensScene.h"

#include <string>
#include <vector>

#include "core/CoreScene.h"
#include "core/DifficultyWindow.h"
#include "core/Helpers.h"
#include "core/StartWindow.h"
#include "core/IntroScene.h"
#include "core/KeyboardWindow.h"
#include "core/LoadingScreen.h"
#include "core/Palette.h"
#include "core/RecordAssets.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
// Over the title and the castle (0), under the battle (5); the loading overlay over everything.
constexpr int difficultyOrder = 3, introOrder = 4, loadingOrder = 20;
// With a pitch of 56 this many slots fill a row centred on the screen; another count needs a new
// starting offset in LayOutKeyboardWindow.
constexpr int keypadSlots = 8;

const Color keypadColor = Color::FromBytes(30, 34, 56);
const Color keyColor = Color::FromBytes(72, 84, 130);
const Color slotColor = Color::FromBytes(16, 18, 30);
const Color eraseColor = Color::FromBytes(150, 60, 52);
const Color enterColor = palette::moss;
const Color hintColor = palette::straw;

// A square key with its label; the key's digit and letters on it.
Button& Key(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
            const std::string& label) {
    // The Image is the key's face and the label is a child of the same size. The Button is
    // returned so that the caller can attach its own handler.
    SceneObject& key = UiChild(parent, name.c_str(), {0.5f, 0.5f}, position, size);
    key.AddComponent<Image>().color = color;
    UiLabel(key, "Label", {0.5f, 0.5f}, {0.f, 0.f}, size, label, 20);
    return key.AddComponent<Button>();
}

// One figure of an intro scene: a sprite at a place of the picture, in picture pixels.
struct Figure {
    // SpriteOf looks the picture up by this name when the skit is laid out.
    const char* picture;
    Vec2 position;  // of its bottom edge, from the picture's bottom centre
    // Used for both width and height; the aspect is preserved when drawn, so a picture that is not
    // square stays undistorted inside the box.
    float size;
};
struct Skit {
    Color sky, ground;
    std::vector<Figure> figures;
};

// The opening story told in pictures, one per line.
std::vector<Skit> IntroSkits() {
    // The colours are named once and shared, so scenes set in the same place look alike. Within a
    // skit the figures are created in list order, after the ground.
    const Color day = Color::FromBytes(86, 148, 214), grass = Color::FromBytes(56, 122, 60);
    const Color hall = Color::FromBytes(92, 40, 70), carpet = Color::FromBytes(150, 40, 52);
    const Color dusk = Color::FromBytes(62, 38, 90), ash = Color::FromBytes(44, 40, 48);
    const Color night = Color::FromBytes(24, 30, 70), dawn = Color::FromBytes(222, 128, 82);
    const Color stormy = Color::FromBytes(70, 70, 84), mud = Color::FromBytes(80, 62, 44);
    return {
        {day, grass, {{"hero0_full", {-150.f, 60.f}, 96.f}, {"hero1_full", {-60.f, 50.f}, 96.f},
                      {"hero2_full", {30.f, 60.f}, 96.f}, {"hero3_full", {-105.f, 10.f}, 96.f},
                      {"mon_400", {140.f, 70.f}, 150.f}}},
        {hall, carpet, {{"face_king", {0.f, 150.f}, 128.f}, {"item_coin_old", {-90.f, 60.f}, 48.f},
                        {"item_ore_gold", {90.f, 60.f}, 48.f}, {"hero0_full", {-170.f, 30.f}, 80.f},
                        {"hero1_full", {170.f, 30.f}, 80.f}}},
        {dusk, ash, {{"hero3_full", {0.f, 40.f}, 120.f}, {"item_skull", {-120.f, 30.f}, 48.f},
                     {"item_skull", {120.f, 30.f}, 48.f}}},
        {night, hall, {{"hero2_full", {0.f, 50.f}, 120.f}, {"item_tome", {-120.f, 80.f}, 48.f},
                       {"item_flask_blue", {120.f, 80.f}, 48.f}, {"hero10_full", {-170.f, 20.f}, 80.f}}},
        {dawn, mud, {{"hero1_full", {-40.f, 40.f}, 120.f}, {"item_bag_large", {80.f, 40.f}, 64.f}}},
        {day, grass, {{"hero0_full", {-60.f, 50.f}, 120.f}, {"item_carrot", {70.f, 30.f}, 40.f},
                      {"item_pumpkin", {130.f, 30.f}, 40.f}, {"item_tomato", {190.f, 30.f}, 40.f}}},
        {day, grass, {{"face_king", {0.f, 170.f}, 96.f}, {"face_villager", {-120.f, 40.f}, 72.f},
                      {"face_villager", {0.f, 30.f}, 72.f}, {"face_villager", {120.f, 40.f}, 72.f}}},
        {dusk, grass, {{"hero2_full", {-100.f, 50.f}, 110.f}, {"item_stone_star", {60.f, 150.f}, 48.f},
                       {"face_villager", {100.f, 40.f}, 72.f}}},
        {hall, carpet, {{"face_king", {0.f, 100.f}, 160.f}, {"item_coin_old", {-130.f, 40.f}, 56.f},
                        {"item_coin_old", {130.f, 40.f}, 56.f}}},
        {stormy, mud, {{"face_king", {-140.f, 170.f}, 80.f}, {"item_bag_large", {-140.f, 60.f}, 64.f},
                       {"face_villager", {40.f, 40.f}, 72.f}, {"face_oldman", {150.f, 40.f}, 72.f}}},
        {stormy, ash, {{"face_villager", {-110.f, 40.f}, 64.f}, {"face_oldman", {0.f, 30.f}, 64.f},
                       {"face_villager", {110.f, 40.f}, 64.f}, {"item_skull", {0.f, 150.f}, 40.f}}},
    };
}

// The picture is 400 high and centred 120 above the middle, so it reaches from -80 to 320. The
// intro's text box spans -260 to -140 and stays clear below it.
SceneObject& LayOutSkit(SceneObject& parent, int index, const Skit& skit) {
    SceneObject& picture = UiChild(parent, ("Skit" + std::to_string(index)).c_str(), {0.5f, 0.5f},
                                   {0.f, 120.f}, {480.f, 400.f});
    picture.AddComponent<Image>().color = skit.sky;
    // The ground covers the lowest 150 of the picture and the sky colour shows above it. A figure
    // placed at 60 stands on the ground, while one at 150 or higher, such as the king's face at
    // 170, sits wholly against the sky.
    UiImage(picture, "Ground", {0.5f, 0.f}, {0.f, 0.f}, {480.f, 150.f}, skit.ground);
    for (size_t k = 0; k < skit.figures.size(); ++k) {
        const Figure& figure = skit.figures[k];
        Image& image = UiImage(picture, ("Figure" + std::to_string(k)).c_str(), {0.5f, 0.f},
                               figure.position, {figure.size, figure.size},
                               Color::White());
        image.sprite = SpriteOf(figure.picture);
        image.preserveAspect = true;
        // Figures let taps through, so a tap on one still advances the story.
        image.blocksPointer = false;
    }
    // Each skit starts hidden; IntroScene receives them as a list and can show them one at a time.
    picture.SetShown(false);
    return picture;
}
}  // namespace

// The key labels are read from window.keys during layout, so the window must have them as soon as
// it is constructed, before the creation hooks run. Nine entries are needed, none of them empty.
KeyboardWindow& LayOutKeyboardWindow(SceneAssembly& scene) {
    KeyboardWindow& window = scene.AddWindow<KeyboardWindow>(Windows::KeyboardWindow);
    SceneObject& root = window.object();
    Stretched(root, "Backdrop").AddComponent<Image>().color = keypadColor;
    for (int slot = 0; slot < keypadSlots; ++slot) {
        // Slot 0 is centred at -196 and slot 7 at -196 + 56 * 7 = 196, so the row is symmetric.
        // Boxes 48 wide leave gaps of 8.
        SceneObject& box = UiChild(root, ("Slot" + std::to_string(slot)).c_str(), {0.5f, 1.f},
                                   {-196.f + 56.f * slot, -160.f}, {48.f, 64.f});
        box.AddComponent<Image>().color = slotColor;
        // The texts are appended from left to right, so the index in inputText is the slot's
        // position on screen.
        window.inputText.push_back(&UiLabel(box, "Text", {0.5f, 0.5f}, {0.f, 0.f}, {48.f, 64.f}, "", 32));
    }
    for (int key = 1; key <= 9; ++key) {
        // The last entry of a key goes first on the label, then a space and the others joined
        // together: a key holding a, b, c, 2 reads "2 abc".
        std::string label = window.keys[static_cast<size_t>(key - 1)].back();
        for (size_t k = 0; k + 1 < window.keys[static_cast<size_t>(key - 1)].size(); ++k)
            label += (k == 0 ? " " : "") + window.keys[static_cast<size_t>(key - 1)][k];
        // Integer division and remainder turn the key number into a row and a column. Key 5 has
        // column 4 % 3 = 1 and row 4 / 3 = 1, which puts it at x = 0, y = 80 - 110 = -30.
        const Vec2 at{-130.f + 130.f * ((key - 1) % 3), 80.f - 110.f * ((key - 1) / 3)};
        // The key's number from 1 to 9 is bound to the handler as its argument, so one method
        // serves the nine keys.
        Key(root, "Key" + std::to_string(key), at, {120.f, 100.f}, keyColor, label)
            .onClick.Add(&window, &KeyboardWindow::OnKeyPress, key, "KeyboardWindow::OnKeyPress");
    }
    Key(root, "BackButton", {-100.f, -280.f}, {180.f, 80.f}, eraseColor, "<-")
        .onClick.Add(&window, &KeyboardWindow::OnBackButton, "KeyboardWindow::OnBackButton");
    Key(root, "EnterButton", {100.f, -280.f}, {180.f, 80.f}, enterColor, "OK")
        .onClick.Add(&window, &KeyboardWindow::OnEnterButton, "KeyboardWindow::OnEnterButton");
    // Found by name, so this must follow the loop that makes the keys and match the name used
    // there.
    window.firstSelected = root.Find("Key1");
    return window;
}

// The backdrop is black at partial opacity, so the screen behind stays visible but dimmed around
// the panel.
DifficultyWindow& LayOutDifficultyWindow(SceneAssembly& scene) {
    SceneObject& root = scene.Canvas("DifficultyWindow", difficultyOrder);
    Stretched(root, "Backdrop").AddComponent<Image>().color = Color::FromBytes(0, 0, 0, 150);
    DifficultyWindow& window = root.AddComponent<DifficultyWindow>();
    SceneObject& panel = UiChild(root, "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {420.f, 260.f});
    panel.AddComponent<Image>().color = keypadColor;
    // The language object must exist by now, as the title and the three labels are bound to it.
    // They are created with empty text for that reason.
    Language& language = *scene.core.saveLoad->language;
    language.Bind(UiLabel(panel, "Title", {0.5f, 1.f}, {0.f, -12.f}, {400.f, 32.f}, "", 22), Language::difficulty);
    SceneObject& group = UiChild(panel, "DifficultyGroup", {0.5f, 0.5f}, {0.f, 20.f}, {400.f, 100.f});
    window.difficultyGroup = &group.AddComponent<ToggleGroup>();
    const Color shades[] = {Color::FromBytes(70, 150, 80), Color::FromBytes(200, 170, 60),
                            Color::FromBytes(170, 60, 52)};
    // Shades, words and the number in the object's name share the index k: 0 is easy, 1 normal, 2
    // hard. Keep the arrays in step when changing the choices.
    const LangTexts* words[] = {&Language::easy, &Language::normal, &Language::hard};
    for (int k = 0; k < 3; ++k) {
        SceneObject& choice = UiChild(group, ("Difficulty" + std::to_string(k)).c_str(), {0.5f, 0.5f},
                                      {-130.f + 130.f * k, 0.f}, {110.f, 90.f});
        choice.AddComponent<Image>().color = shades[k];
        // A frame around the chosen one.
        SceneObject& mark = UiChild(choice, "Chosen", {0.5f, 0.5f}, {0.f, -52.f}, {110.f, 10.f});
        mark.AddComponent<Image>().color = Color::White();
        language.Bind(UiLabel(choice, "Label", {0.5f, 0.5f}, {0.f, 0.f}, {104.f, 80.f}, "", 20), *words[k]);
        Toggle& toggle = choice.AddComponent<Toggle>();
        // The bar is the toggle's graphic, through which the toggle displays its on state.
        toggle.graphic = &mark;
        // Easy is switched on before the toggles join the group, so the group begins with exactly
        // one choice made.
        toggle.isOn = k == 0;
        toggle.SetGroup(window.difficultyGroup.get());
    }
    Key(panel, "SelectButton", {0.f, -80.f}, {180.f, 60.f}, enterColor, "OK")
        .onClick.Add(&window, &DifficultyWindow::OnSelect, "DifficultyWindow::OnSelect");
    return window;
}

// The order of creation is the stacking order: main fader, skits, texts, tap area, then top fader.
// Moving the top fader ahead of the tap area would let taps through while it is meant to catch
// them.
IntroScene& LayOutIntroScene(SceneAssembly& scene) {
    SceneObject& root = scene.Canvas("IntroScene", introOrder);
    IntroScene& intro = root.AddComponent<IntroScene>();
    intro.mainFader = &Stretched(root, "MainFader").AddComponent<Image>();
    // The faders start black but fully transparent, so a fade to black needs to change nothing but
    // the alpha.
    intro.mainFader->color = {0.f, 0.f, 0.f, 0.f};
    int index = 0;
    // The skits are stored in story order, and the index serves just to give each object a
    // distinct name.
    for (const Skit& skit : IntroSkits()) intro.skits.push_back(&LayOutSkit(root, index++, skit));
    intro.mainText = &UiLabel(root, "MainText", {0.5f, 0.5f}, {0.f, -200.f}, {480.f, 120.f}, "", 20);
    // The text and the hint ignore the pointer, leaving taps to the area that covers the whole
    // screen.
    intro.mainText->blocksPointer = false;
    intro.mainTextObj = &intro.mainText->object();
    Language& language = *scene.core.saveLoad->language;
    // The hint gets the first of its texts at creation and is then bound to the language like the
    // other labels.
    Text& hint = UiLabel(root, "ClickHelper", {0.5f, 0.f}, {0.f, 100.f}, {400.f, 24.f}, Language::clickToContinue[0],
                         16, hintColor);
    hint.blocksPointer = false;
    language.Bind(hint, Language::clickToContinue);
    intro.clickHelperObj = &hint.object();
    // The whole screen takes the tap, unless the top fader is catching it.
    SceneObject& tapArea = Stretched(root, "TapArea");
    // Fully transparent, yet needed: the Image gives the button an area that can be hit.
    tapArea.AddComponent<Image>().color = {0.f, 0.f, 0.f, 0.f};
    tapArea.AddComponent<Button>().onClick.Add(&intro, &IntroScene::ClickNextSkit, "IntroScene::ClickNextSkit");
    intro.topFader = &Stretched(root, "TopFader").AddComponent<Image>();
    intro.topFader->color = {0.f, 0.f, 0.f, 0.f};
    // Hidden last, once the children and references are in place.
    root.SetShown(false);
    return intro;
}

// At order 20 it lies above the difficulty screen at 3 and the intro at 4, so it can cover either
// of them.
LoadingScreen& LayOutLoadingScreen(SceneAssembly& scene) {
    SceneObject& root = scene.Canvas("LoadingScreen", loadingOrder);
    LoadingScreen& loading = root.AddComponent<LoadingScreen>();
    loading.fader = &Stretched(root, "Fader").AddComponent<Image>();
    // An alpha of 160 out of 255 darkens the screen below without hiding it.
    loading.fader->color = Color::FromBytes(0, 0, 0, 160);
    // Three coins of the treasury while the backend answers.
    for (int k = 0; k < 3; ++k) {
        // The coins are centred at -60, 0 and 60; at a width of 40 they stand 20 apart.
        Image& coin = UiImage(root, ("Coin" + std::to_string(k)).c_str(), {0.5f, 0.5f}, {-60.f + 60.f * k, 0.f},
                              {40.f, 40.f}, Color::White());
        coin.sprite = SpriteOf("item_coin_old");
        coin.blocksPointer = false;
    }
    // Other code reaches the overlay through the shared helper, so this reference has to be set
    // before anything asks to show it.
    scene.core.helpers->loadingScreen = &loading;
    root.SetShown(false);
    return loading;
}
