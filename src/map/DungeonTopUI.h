#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Actor;
class Image;
class RandomMapTest;
class SaveLoad;
class SceneObject;
class StoryMap;
class Text;

// The bar along the top of the screen while a party is out on a map: the floor or the story text and the quest
// marker when closed; the run's gold, the party and its items when opened.
class DungeonTopUI : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<RandomMapTest> rmt;
    Ref<StoryMap> sm;
    Ref<SceneObject> UIMenu;                // the open bar's panel
    // The bar's fade over the map, hidden when a level is built.
    Ref<SceneObject> topFader;
    Ref<SceneObject> topUITextDungeon, topUITextStory, topUITextBack;
    Ref<Text> currGold;
    // The marker shown while the current main quest is ready to hand in.
    Ref<SceneObject> questReadyImage;
    Ref<SceneObject> itemChoiceMenu;        // the use-item panel of a hero
    std::vector<Ref<SceneObject>> itemMenuButtons;      // the story map's: health, magic, repel, revive
    std::vector<Ref<SceneObject>> dungItemMenuButtons;  // the dungeon's: entry 0 the torch
    Ref<SceneObject> storyItemsMenu, dungeonItemsMenu;
    Ref<Text> stepAmtLeft;                  // repel steps left
    std::vector<Ref<Image>> heroAvatar;     // the slots' hero pictures
    std::vector<Ref<Text>> heroLevel;       // the slots' levels
    int currHeroID = 0;                     // the hero the items are used on
    int currItemButtonId = 0;
    std::vector<std::shared_ptr<Actor>> currentActors;  // the heroes shown

    // Opens (true) or closes the bar's panel; walking stops while it is open.
    void OnTopUIMenuButton(bool openMenu);
    // The run's gold and the party shown in the open bar, a slot without a hero hidden.
    void LoadHeroData(int gold, std::vector<std::shared_ptr<Actor>> currHeroes);
    // "Lvl " and the dungeon's floor on the dungeon text.
    void UpdateTopUILevelText();
    // Shows the quest marker exactly when the current main quest's progress has reached its target.
    void CheckSetQuestReadyDot();
    // The bar shown closed, with the text of the map being walked.
    void ChangeTopUIForMode();
    // Hidden before a battle (false), back closed after it (true).
    void CloseTopUIForBattle(bool closeMenu);
    // The use-item panel for the hero of a slot: only the kinds that can be used on it now.
    void OpenUseItemMenu(int heroSelected);
    // A kind button: 2 uses a repel, 3 a revive on the hero (0 and 1 open the potion lists).
    void ItemButtonChoices(int buttonID);
    // Lifts all fog of the floor for one torch.
    void UseTorchButton();

private:
    bool OnStory() const;
    int RunGold() const;
    void TogglePlayerMovement(bool on);
    void ShowUseItemMenu(bool shown);
};
