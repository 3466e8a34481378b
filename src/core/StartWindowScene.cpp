#include "core/StartWindowScene.h"

#include <string>

#include "core/CoreScene.h"
#include "core/Palette.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "core/StartWindow.h"
#include "map/StoryMap.h"
#include "online/LoginMenu.h"
#include "platform/Sprite.h"
#include "platform/TapArea.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
const Color dimColor = Color::FromBytes(0, 0, 0, 150);
const Color panelColor = palette::midnight;
const Color buttonColor = palette::violet;
const Color acceptColor = palette::fern;
const Color hintColor = palette::straw;
const Color continueColor = palette::berry;
// Over the title and the castle's settings, below the account panel (which a first start's Continue opens) and
// the message windows.
constexpr int languageOrder = 5;

struct LabelledButton {
    Button& button;
    Text& label;
};

// A button with a coloured face and a centred label.
LabelledButton AddButton(SceneObject& parent, const char* name, float y, Color color, const std::string& words) {
    SceneObject& object = UiChild(parent, name, {0.5f, 1.f}, {0.f, y}, {300.f, 52.f});
    object.AddComponent<Image>().color = color;
    Text& label = UiLabel(object, "Label", {0.5f, 0.5f}, {0.f, 0.f}, {290.f, 44.f}, words, 24);
    return {object.AddComponent<Button>(), label};
}

// The party on the meadow below the logo, in pixel figures at a whole-number scale.
void LayOutMeadow(SceneObject& root) {
    UiChild(root, "Soil", {0.5f, 0.f}, {0.f, 90.f}, {540.f, 180.f}).AddComponent<Image>().color = palette::teal;
    UiChild(root, "Meadow", {0.5f, 0.f}, {0.f, 220.f}, {540.f, 80.f}).AddComponent<Image>().color = palette::green;
    const char* party[] = {"hero3_full", "hero0_full", "hero6_full", "mon_0"};
    for (int i = 0; i < 4; ++i) {
        const float size = i < 3 ? 96.f : 48.f;
        const std::string name = "Figure" + std::to_string(i);
        auto& figure = UiChild(root, name.c_str(), {0.5f, 0.f}, {-120.f + 120.f * i, 250.f + size / 2.f}, {size, size})
                           .AddComponent<Image>(SpriteSets::Load(party[i])[0]);
        figure.preserveAspect = true;
        figure.blocksPointer = false;
    }
}

// The what-is-new notice over the title: its title, news and thanks; a tap closes it.
void LayOutUpdateNotice(StartWindow& window) {
    // Between the logo and the party on the meadow, covering neither.
    SceneObject& notice = UiChild(window.object(), "UpdateParent", {0.5f, 0.5f}, {0.f, 42.f}, {460.f, 250.f});
    notice.AddComponent<Image>().color = panelColor;
    // The title on two lines at the top, the news below it, the thanks at the bottom.
    const struct {
        float y, height;
        int fontSize;
        Color color;
    } parts[] = {{-12.f, 52.f, 24, hintColor}, {-68.f, 150.f, 16, Color::White()}, {-222.f, 24.f, 16, hintColor}};
    for (int k = 0; k < 3; ++k) {
        const std::string name = "UpdateText" + std::to_string(k);
        const auto& part = parts[k];
        Text& text = UiLabel(notice, name.c_str(), {0.5f, 1.f}, {0.f, part.y}, {430.f, part.height}, "",
                             part.fontSize, part.color);
        if (k == 1) text.alignment = TextAnchor::UpperCenter;
        window.updateTexts.push_back(&text);
    }
    notice.AddComponent<TapArea>().onTap.Add(&window, &StartWindow::ClosePromo, "StartWindow::ClosePromo");
    notice.SetShown(false);
    window.updateParent = &notice;
}

// The language menu on a canvas of its own, so the title and the castle's settings can both show it: a button
// per language in its own name, and accept.
void LayOutLanguageMenu(Language& language) {
    SceneObject& menu = language.object();
    Stretched(menu, "Dimmer").AddComponent<Image>().color = dimColor;  // takes the taps meant for the screen below
    SceneObject& panel = UiChild(menu, "Panel", {0.5f, 0.5f}, {0.f, -90.f}, {380.f, 470.f});
    panel.AddComponent<Image>().color = panelColor;
    // The title names the chosen language in itself.
    Text& title = UiLabel(panel, "Title", {0.5f, 1.f}, {0.f, -44.f}, {340.f, 48.f}, Language::languageType[0], 32);
    language.Bind(title, Language::languageType);
    for (int lang = 0; lang < 4; ++lang) {
        const std::string name = "Language" + std::to_string(lang);
        const std::string& own = Language::languageType[static_cast<size_t>(lang)];
        AddButton(panel, name.c_str(), -110.f - 68.f * lang, buttonColor, own)
            .button.onClick.Add(&language, &Language::ChangeLanguage, lang, "Language::ChangeLanguage");
    }
    LabelledButton accept = AddButton(panel, "Accept", -400.f, acceptColor, Language::accept[0]);
    accept.button.onClick.Add(&language, &Language::CloseLanguageMenu, "Language::CloseLanguageMenu");
    language.Bind(accept.label, Language::accept);
    menu.SetShown(false);
}
}  // namespace

StartWindow& LayOutStartWindow(SceneAssembly& scene) {
    StartWindow& window = scene.AddWindow<StartWindow>(Windows::StartWindow);
    SceneObject& root = window.object();
    Language& language = scene.Canvas("LanguageMenu", languageOrder).AddComponent<Language>();
    Stretched(root, "Backdrop").AddComponent<Image>().color = palette::ink;
    window.logos = {"title_logo#0", "title_logo#1", "title_logo#2", "title_logo#3"};
    auto& logo = UiChild(root, "Logo", {0.5f, 1.f}, {0.f, -150.f}, {384.f, 160.f}).AddComponent<Image>();
    logo.preserveAspect = true;
    window.zv2Logo = &logo;
    window.ShowLogo(0);
    LayOutMeadow(root);
    // Continue, labelled with the click hint (which lets its taps through to the button).
    SceneObject& button = UiChild(root, "ContinueButton", {0.5f, 0.f}, {0.f, 130.f}, {300.f, 56.f});
    button.AddComponent<Image>().color = continueColor;
    button.AddComponent<Button>().onClick.Add(&window, &StartWindow::Continue, "StartWindow::Continue");
    window.firstSelected = &button;
    Text& hint = UiLabel(root, "ClickHelper", {0.5f, 0.f}, {0.f, 130.f}, {300.f, 56.f}, Language::clickToContinue[0]);
    language.Bind(hint, Language::clickToContinue);
    window.username = &UiLabel(root, "Username", {0.f, 1.f}, {130.f, -30.f}, {240.f, 24.f}, "");
    window.chapterText = &UiLabel(root, "ChapterText", {1.f, 0.f}, {-70.f, 20.f}, {120.f, 20.f}, "");
    LayOutUpdateNotice(window);
    window.main = scene.core.main;
    window.langMenu = &language.object();
    language.sw = &window;
    LayOutLanguageMenu(language);
    scene.core.saveLoad->language = &language;
    return window;
}
