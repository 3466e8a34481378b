// The story map's panels and scenes beyond its walking window: the obstacle panel, the raft's choice,
// destinations and scene, and the cutscene figures.
#include "map/StoryMapScene.h"

#include <string>

#include "core/Actor.h"
#include "core/CoreScene.h"
#include "core/Palette.h"
#include "core/SaveLoad.h"
#include "map/MapItem.h"
#include "core/RecordLoader.h"
#include "core/SceneLayout.h"
#include "map/MapCutscene.h"
#include "map/MapItemMenu.h"
#include "map/StoryMap.h"
#include "map/TravelCo.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "text/Language.h"

namespace {

const Color panel = palette::slate.WithAlpha(0.95f);
const Color buttonColor = palette::steel;
constexpr int panelLayer = 21, travelLayer = 19;
constexpr int creeper = 105;
// Level indexes in the same order as the harbours table in StoryMapTravel.cpp. The button's index
// picks the trip from that table, so a different order here would label a button with another
// place: index 2 reads level 15 here and travels to level 15, tile 63, there.
constexpr int harbourLevels[] = {1, 5, 15, 19, 20};

// A button showing a picture, calling a handler.
template <class T, class... A>
SceneObject& IconButton(SceneObject& parent, const char* name, const char* icon, Vec2 at, T& target,
                        void (T::*handler)(A...), A... argument) {
    Image& image = UiImage(parent, name, {0.5f, 0.5f}, at, {120.f, 96.f}, buttonColor);
    UiImage(image.object(), "Icon", {0.5f, 0.5f}, {0.f, 0.f}, {64.f, 64.f}, Color::White()).sprite = SpriteOf(icon);
    // The argument is bound now and handed to the handler at a click. A is deduced from both the
    // handler and the argument, so their types must match exactly: an int handler takes 0, not a
    // size_t.
    image.object().AddComponent<Button>().onClick.Add(&target, handler, argument...);
    return image.object();
}

// A labelled button calling a handler.
template <class T, class... A>
SceneObject& LabelButton(SceneObject& parent, const char* name, const std::string& label, Vec2 at, Vec2 size, T& target,
                         void (T::*handler)(A...), A... argument) {
    Image& image = UiImage(parent, name, {0.5f, 0.5f}, at, size, buttonColor);
    // The label is 10 narrower and 8 lower than its button, so a 160 by 56 button holds a 150 by
    // 48 text.
    UiLabel(image.object(), "Label", {0.5f, 0.5f}, {0.f, 0.f}, size - Vec2{10.f, 8.f}, label, 20);
    image.object().AddComponent<Button>().onClick.Add(&target, handler, argument...);
    return image.object();
}

// Builds the panel hidden and hands it to the story; its two pictures and its durability text
// start without content.
void LayOutMapItemMenu(SceneAssembly& scene, StoryMap& story) {
    SceneObject& canvas = scene.Canvas("MapItemMenu", panelLayer);
    Image& back = UiImage(canvas, "Panel", {0.5f, 0.5f}, {0.f, 40.f}, {420.f, 320.f}, panel);
    auto& menu = back.object().AddComponent<MapItemMenu>();
    menu.sl = scene.core.saveLoad;
    menu.mapItemImage = &UiImage(back.object(), "Obstacle", {0.5f, 1.f}, {-90.f, -100.f}, {96.f, 96.f}, Color::White());
    menu.itemToUseImage = &UiImage(back.object(), "Tool", {0.5f, 1.f}, {90.f, -100.f}, {72.f, 72.f}, Color::White());
    menu.itemDurabilityText = &UiLabel(back.object(), "Durability", {0.5f, 1.f}, {90.f, -170.f}, {160.f, 36.f}, "", 22);
    menu.useButton = &LabelButton(back.object(), "UseButton", "Use", {-90.f, -110.f}, {160.f, 56.f}, menu,
                                  &MapItemMenu::UseitemButton);
    menu.backButton = &LabelButton(back.object(), "BackButton", CurrentText(Language::back), {90.f, -110.f},
                                   {160.f, 56.f}, menu, &MapItemMenu::CloseMapItemMenu);
    // Without a language object the buttons keep the texts they were built with; with one, Bind
    // ties them to their entries.
    if (scene.core.saveLoad && scene.core.saveLoad->language) {
        scene.core.saveLoad->language->Bind(*menu.backButton->GetComponentInChildren<Text>(true), Language::back);
        scene.core.saveLoad->language->Bind(*menu.useButton->GetComponentInChildren<Text>(true),
                                            scene.core.saveLoad->language->use);
    }
    back.object().SetShown(false);
    story.mapItemMenu = &menu;
}

// An index outside the story's maps gives an empty label instead of failing.
std::string HarbourName(const StoryMap& story, int level) {
    const CustomMap* harbour = story.EditLevel(level);
    return harbour ? harbour->name : std::string();
}

// Builds both raft menus as hidden children of the story window. The levels must already be
// loaded, since the harbour names are read once, here.
void LayOutTravelMenus(StoryMap& story) {
    SceneObject& window = story.object();
    Image& choice = UiImage(window, "TravelOrFishMenu", {0.5f, 0.5f}, {0.f, 40.f}, {420.f, 200.f}, panel);
    // TravelOrFishButton reads 0 as fishing and treats other numbers as travel.
    IconButton(choice.object(), "FishButton", "item_rod_simple", {-90.f, 25.f}, story, &StoryMap::TravelOrFishButton, 0);
    IconButton(choice.object(), "TravelButton", "item_raft", {90.f, 25.f}, story, &StoryMap::TravelOrFishButton, 1);
    LabelButton(choice.object(), "BackButton", CurrentText(Language::back), {0.f, -55.f}, {180.f, 50.f}, story,
                &StoryMap::ExitTravelOrFishing);
    choice.object().SetShown(false);
    story.travelOrFishMenu = &choice.object();

    // Two nested objects, because StoryMap::TravelButtons hides only the inner one when a trip
    // starts, and TravelOrFishButton shows both again.
    SceneObject& holder = UiChild(window, "TravelMenu", {0.5f, 0.5f}, {0.f, 40.f}, {440.f, 520.f});
    Image& top = UiImage(holder, "TravelTopMenu", {0.5f, 0.5f}, {0.f, 0.f}, {440.f, 520.f}, panel);
    story.travelTopMenu = &top.object();
    Image& raft = UiImage(top.object(), "RaftIcon", {0.5f, 1.f}, {-30.f, -50.f}, {48.f, 48.f}, Color::White());
    raft.sprite = SpriteOf("item_raft");
    story.raftAmount = &UiText(top.object(), "RaftAmount", {0.5f, 1.f}, {30.f, -50.f}, {80.f, 40.f}, 26);
    // Holds nothing but the destination buttons: SetTravelButton finds them by child position, so
    // another child placed before them would shift which harbour is shown or hidden.
    SceneObject& buttons = UiChild(top.object(), "Destinations", {0.5f, 0.5f}, {0.f, 10.f}, {400.f, 330.f});
    // Buttons sit 64 apart, at heights 130, 66, 2, -62 and -126. The index b goes to
    // TravelButtons, and the count must match the harbours table.
    for (int b = 0; b < 5; ++b)
        LabelButton(buttons, "Harbour", HarbourName(story, harbourLevels[b]), {0.f, 130.f - 64.f * static_cast<float>(b)},
                    {300.f, 54.f}, story, &StoryMap::TravelButtons, b);
    story.travelButtonParent = &buttons;
    LabelButton(top.object(), "BackButton", CurrentText(Language::back), {0.f, -215.f}, {180.f, 50.f}, story,
                &StoryMap::ExitTravelOrFishing);
    holder.SetShown(false);
    story.travelMenu = &holder;
}

// Builds the ride's picture hidden on a canvas of its own and gives the story its TravelCo.
// Without that pointer TravelButtons skips the ride and calls Reset directly.
void LayOutRaftScene(SceneAssembly& scene, StoryMap& story) {
    SceneObject& canvas = scene.Canvas("TravelScene", travelLayer);
    auto& travel = canvas.AddComponent<TravelCo>();
    travel.sm = &story;
    Image& fader = UiImage(canvas, "Fader", {0.5f, 0.5f}, {0.f, 0.f}, {4000.f, 4000.f}, Color{0.f, 0.f, 0.f, 0.f});
    // Lets clicks pass through, as the fader covers far more than the panels.
    fader.blocksPointer = false;
    fader.object().SetShown(false);
    travel.fader = &fader;
    SceneObject& parent = UiChild(canvas, "TravelParent", {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f});
    Image& water = UiImage(parent, "Water", {0.5f, 0.5f}, {0.f, -40.f}, {540.f, 60.f}, palette::navy);
    water.blocksPointer = false;
    Image& raft = UiImage(parent, "Raft", {0.5f, 0.5f}, {0.f, -16.f}, {96.f, 48.f}, Color::White());
    raft.sprite = SpriteOf("map_raft");
    travel.raft = &raft.object();
    // Gets no sprite here; TravelButtons copies the player's current look into it just before the
    // ride.
    Image& hero = UiImage(parent, "Player", {0.5f, 0.5f}, {0.f, 0.f}, {64.f, 64.f}, Color::White());
    travel.player = &hero;
    parent.SetShown(false);
    travel.travelParent = &parent;
    story.travelCo = &travel;
}

void LayOutCutscene(SceneAssembly& scene, StoryMap& story, const RecordSet& records) {
    auto& cutscene = story.object().AddComponent<MapCutscene>();
    cutscene.sm = &story;
    // Copied as it stands now, so the story's camera has to be set before this call.
    cutscene.mainCam = story.mainCam;
    SceneObject& parent = scene.TopLevel("CutsceneFigures");
    parent.SetShown(false);
    cutscene.sceneParent = &parent;
    SceneObject& figure = parent.CreateChild("Creeper");
    auto& look = figure.AddComponent<SpriteRenderer>();
    look.sortingOrder = 2;
    cutscene.spriteObj.push_back(&figure);
    // With no such record the figure exists but sceneSprites stays empty, so the two lists can
    // differ in length.
    if (auto monster = records.FindMonster(creeper)) cutscene.sceneSprites.push_back(SpriteOf(monster->heroImage));
    story.cutScene = &cutscene;
}

}  // namespace

void LayOutStoryExtras(SceneAssembly& scene, StoryMap& story, const RecordSet& records) {
    LayOutMapItemMenu(scene, story);
    LayOutTravelMenus(story);
    LayOutRaftScene(scene, story);
    LayOutCutscene(scene, story, records);
}
