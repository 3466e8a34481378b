#include "core/MessageWindowsScene.h"

#include "core/DisplayWindow.h"
#include "core/Helpers.h"
#include "core/MessageWindow.h"
#include "core/OutputWindow.h"
#include "core/Palette.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/TapArea.h"
#include "platform/Text.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
const Color panelColor = palette::midnight;
const Color frameColor = palette::violet;
const Color hintColor = palette::straw;

// The message windows draw above every screen (and below the gain pop-ups): message, dialogue, then notice.
constexpr int messageLayer = 8, dialogueLayer = 10, noticeLayer = 12;

// Makes the window object a full-screen canvas of its own, drawn at `layer`.
void MakeCanvas(SceneObject& object, int layer) { object.AddComponent<UiCanvas>().sortingOrder = layer; }

// A child with an interface rectangle whose pivot sits at `anchor` of its parent, moved by `position`.
SceneObject& Place(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    return PlaceChild(parent, name, anchor, position, size).object();
}

// A child stretched over its parent, `margin` inside its sides and top and `bottom` above its bottom.
SceneObject& Inset(SceneObject& parent, const char* name, float margin, float bottom) {
    SceneObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<UiRect>();
    rect.Stretch();
    rect.sizeDelta = {-2.f * margin, -margin - bottom};
    rect.SetAnchoredPosition({0.f, (bottom - margin) / 2.f});
    return child;
}

SceneObject& Inset(SceneObject& parent, const char* name, float margin) { return Inset(parent, name, margin, margin); }

Text& AddText(SceneObject& object, TextAnchor alignment, Color color = Color::White()) {
    auto& text = object.AddComponent<Text>();
    text.alignment = alignment;
    text.color = color;
    return text;
}

Image& AddPanel(SceneObject& object, Color color) { return object.AddComponent<Image>(Sprite{}, color); }
}  // namespace

void LayOutDisplayWindow(DisplayWindow& window, Language& language) {
    SceneObject& root = window.object();
    MakeCanvas(root, dialogueLayer);
    // A clear picture over the whole screen takes every tap while the window shows.
    SceneObject& tapArea = Inset(root, "TapArea", 0.f);
    AddPanel(tapArea, Color::Clear());
    tapArea.AddComponent<TapArea>().onTap.Add(&window, &DisplayWindow::DisplayClick, "DisplayWindow::DisplayClick");

    SceneObject& panel = Place(root, "Panel", {0.5f, 0.f}, {0.f, 16.f}, {508.f, 210.f});
    window.display = &AddPanel(panel, panelColor);
    window.display->blocksPointer = false;
    // The typed lines keep clear of the hint below them.
    window.textInstance = &AddText(Inset(panel, "Text", 14.f, 28.f), TextAnchor::UpperLeft);
    SceneObject& hint = Place(panel, "ClickHelp", {1.f, 0.f}, {-10.f, 6.f}, {260.f, 16.f});
    Text& clickHelp = AddText(hint, TextAnchor::LowerRight, hintColor);
    clickHelp.text = Language::clickToContinue[0];
    language.Bind(clickHelp, Language::clickToContinue);

    SceneObject& border = Place(root, "CharBorder", {0.f, 0.f}, {16.f, 232.f}, {240.f, 76.f});
    AddPanel(border, frameColor).blocksPointer = false;
    window.charFace = &Place(border, "Face", {0.f, 0.5f}, {6.f, 0.f}, {64.f, 64.f}).AddComponent<Image>();
    window.charFace->preserveAspect = true;
    window.charFace->blocksPointer = false;
    window.charName = &AddText(Place(border, "Name", {0.f, 0.5f}, {80.f, 0.f}, {154.f, 20.f}), TextAnchor::MiddleLeft);
    window.charBorder = &border;
    border.SetShown(false);
}

void LayOutMessageWindow(MessageWindow& window) {
    SceneObject& root = window.object();
    MakeCanvas(root, messageLayer);
    SceneObject& panel = Place(root, "Panel", {0.5f, 1.f}, {0.f, -24.f}, {460.f, 60.f});
    AddPanel(panel, panelColor).blocksPointer = false;
    AddText(Inset(panel, "Text", 8.f), TextAnchor::MiddleCenter);
}

void LayOutOutputWindow(OutputWindow& window, Helpers& helper) {
    SceneObject& root = window.object();
    MakeCanvas(root, noticeLayer);
    // The notice rises from below its place into it, and on upward as it fades.
    const char* names[] = {"RestPos", "ShownPos", "LeavePos"};
    const float heights[] = {-60.f, 0.f, 60.f};
    for (size_t i = 0; i < window.textPos.size(); ++i) {
        window.textPos[i] = &Place(root, names[i], {0.5f, 0.72f}, {0.f, heights[i]}, {0.f, 0.f});
    }
    SceneObject& notice = Place(root, "Notice", {0.5f, 0.72f}, {0.f, 0.f}, {520.f, 40.f});
    window.textInstance = &AddText(notice, TextAnchor::MiddleCenter);
    window.helper = &helper;
}
