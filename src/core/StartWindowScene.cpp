#include "core/StartWindowScene.h"

#include <string>

#include "core/CoreScene.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "core/StartWindow.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
const Color nightColor = Color::FromBytes(26, 28, 44);
const Color dimColor = Color::FromBytes(0, 0, 0, 150);
const Color panelColor = Color::FromBytes(22, 26, 52);
const Color buttonColor = Color::FromBytes(70, 58, 110);
const Color acceptColor = Color::FromBytes(56, 110, 74);
const Color hintColor = Color::FromBytes(210, 200, 150);

SceneObject& Stretched(SceneObject& parent, const char* name) {
    SceneObject& child = parent.CreateChild(name);
    child.AddComponent<UiRect>().Stretch();
    return child;
}

Text& AddText(SceneObject& object, const std::string& words, int fontSize, Color color = Color::White()) {
    auto& text = object.AddComponent<Text>(words, fontSize);
    text.alignment = TextAnchor::MiddleCenter;
    text.color = color;
    return text;
}

struct LabelledButton {
    Button& button;
    Text& label;
};

// A button with a coloured face and a centred label.
LabelledButton AddButton(SceneObject& parent, const char* name, float y, Color color, const std::string& words) {
    SceneObject& object = UiChild(parent, name, {0.5f, 1.f}, {0.f, y}, {300.f, 52.f});
    object.AddComponent<Image>().color = color;
    Text& label = AddText(UiChild(object, "Label", {0.5f, 0.5f}, {0.f, 0.f}, {290.f, 44.f}), words, 24);
    return {object.AddComponent<Button>(), label};
}

// The language menu over the title: a button per language in its own name, and accept.
void LayOutLanguageMenu(Language& language) {
    SceneObject& menu = language.object();
    menu.AddComponent<UiRect>().Stretch();
    menu.AddComponent<Image>().color = dimColor;  // takes the taps meant for the title below it
    SceneObject& panel = UiChild(menu, "Panel", {0.5f, 0.5f}, {0.f, -90.f}, {380.f, 470.f});
    panel.AddComponent<Image>().color = panelColor;
    // The title names the chosen language in itself.
    SceneObject& title = UiChild(panel, "Title", {0.5f, 1.f}, {0.f, -44.f}, {340.f, 48.f});
    language.Bind(AddText(title, Language::languageType[0], 32), Language::languageType);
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
    Language& language = root.CreateChild("LanguageMenu").AddComponent<Language>();
    Stretched(root, "Backdrop").AddComponent<Image>().color = nightColor;
    window.logos = {"title_logo#0", "title_logo#1", "title_logo#2", "title_logo#3"};
    auto& logo = UiChild(root, "Logo", {0.5f, 1.f}, {0.f, -150.f}, {384.f, 160.f}).AddComponent<Image>();
    logo.preserveAspect = true;
    window.zv2Logo = &logo;
    window.ShowLogo(0);
    language.Bind(AddText(UiChild(root, "ClickHelper", {0.5f, 0.f}, {0.f, 120.f}, {400.f, 24.f}),
                          Language::clickToContinue[0], 16, hintColor),
                  Language::clickToContinue);
    window.langMenu = &language.object();
    language.sw = &window;
    LayOutLanguageMenu(language);
    language.object().SetAsLastSibling();  // drawn over the title, and takes its taps
    scene.core.saveLoad->language = &language;
    return window;
}
