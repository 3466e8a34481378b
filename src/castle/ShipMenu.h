#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "map/Dungeon_HeroChoice.h"
#include "platform/Calendar.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Actor;
class CastleWindow;
class Image;
class Item;
class SaveLoad;
class SceneObject;
class Text;
class Voyage;

// The ship: sends up to three heroes at home on a voyage that lasts real minutes, and hands out what they bring
// home the next time the menu is opened.
class ShipMenu : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<CastleWindow> cw;

    // Saved: the crew (hero ids, at most 3), the destination, whether a voyage awaits its rewards, its start.
    std::vector<int> currentActors;
    int currVoyageID = 0;
    bool isOnVoyage = false;
    DateTime voyageStartTime;
    // The chosen destination's length and the minutes left (0 or less once the ship is back).
    int voyageTime = 0;
    int currVoyageTime = 0;
    Ref<Voyage> currVoyage;
    // Set when the first sailor's experience bar has finished.
    bool waitToLevel = false;

    // The destination list's parent and the destinations (index = voyage id).
    Ref<SceneObject> voyageParent;
    std::vector<Ref<Voyage>> voyages;
    // The crew and reward panel and its parts.
    Ref<SceneObject> heroSelectMenu, choiceObject, rewardObject, backButton;
    Ref<Image> skyDrop;
    Ref<Text> selectedTimeText;
    // The three crew slots.
    std::vector<Ref<SceneObject>> heroAvatars, heroExpBar, heroLvlUpAnims;
    std::vector<Ref<Image>> heroImages;
    std::vector<Ref<Text>> heroLevelTexts;
    // The pirate's crew bonus and its reward marks.
    Ref<SceneObject> piratePassive, piratePassiveReward;
    // 0-2 the three materials, 3 gold, 4 experience; the bonus for the materials and the gold.
    std::array<Ref<Text>, 5> rewardTexts;
    std::array<Ref<Text>, 4> passiveRewardTexts;
    // One slot per random item brought home; the pool they are drawn from.
    std::vector<Ref<Image>> rewardItems;
    std::vector<std::shared_ptr<Item>> randomItemRewards;
    // One button per hero (index = hero id) below their list, in shown order.
    Dungeon_HeroChoice::Buttons heroButtons;
    Ref<SceneObject> heroButtonList;
    // The early-return panel: the destination's picture, the small ship on its route, minutes and price.
    Ref<SceneObject> returnEarlyMenu;
    Ref<Image> returnFromVoyageType;
    Ref<SceneObject> returnShip;
    Ref<Text> returnTime, returnGems;

    // The hero whose skill makes the crew bring home a fifth more.
    static constexpr int pirateHero = 11;
    static constexpr int pirateNode = 19;

    // Opens the destination list, or the reward view once the ship is back.
    void OpenShipMenu();
    void CheckAllVoyageLocks();
    // A destination button: chooses it unless the player is too weak.
    void VoyageButton(int voyageID);
    // A hero button: in or out of the crew; a fourth hero takes the third place.
    void HeroButtons(int heroId);
    // A crew slot: its sailor stays home.
    void RemoveHeroAvatar(int heroSlot);
    // The start button: the ship sails.
    void OnVoyageButton();
    // Back to the destination list, or out of the menu.
    void OnBackButton();
    // One minute of the voyage passed; the ship docks at zero.
    void CountdDownTime();
    // Minutes as (hours, minutes) for the h:mm texts.
    static std::pair<float, float> GetTimeInHourFormat(int minutes);
    // Minutes as h:mm (65 reads 1:05); "00:00" once they have run out below 0.
    static std::string FormatTimeLeft(int minutes);
    // The hub's ship sign: the early-return panel.
    void OnShipSignButtonPressed();
    // The gems an early return costs (free in the last five minutes), written with the gems held.
    int GetSetGemsNeededForReturn();
    // Calls the ship home at once for gems.
    void OnReturnShipEarlyButton();
    // After a load or a resume: the minutes left from the start time, in universal time, and the counter.
    void SetOnVoyageLoad();
    // After a load: the destination texts, and every hero left at sea brought home when no voyage runs.
    void InitializeAllVoyagesFirstTime();

    void UpdateAvatars();
    // Shows the buttons of the heroes at home, filled, none chosen.
    void ActivateHeroScroll();
    void SortHeroes();
    // The level a hero button was last filled with.
    int DMLevel(int heroId) const;
    bool CheckHeroInTeam(int heroId) const;
    // Whether the pirate sails with his skill learnt; shows the bonus marks accordingly.
    bool IsPirateInTeam();
    // The small ship of the early-return panel, from x = -44 at departure to 40 at arrival.
    void MoveShipReturnImage();
    // The materials (items 5, 6, 7) shared out by the crew's counts of class strengths.
    std::array<float, 3> GetTotalMaterialAmt(float x, float y, float z) const;
    // Pays the voyage's rewards once, then shows the crew's experience filling up.
    Routine VoyageReturnCollectReward();
    // Replays a sailor's experience on a copy taken before it was given.
    Routine AddExpCo(std::shared_ptr<Actor> shown, int slot, int gain);

private:
    // The crew as heroes; ids outside the heroes are skipped.
    std::vector<std::shared_ptr<Actor>> Crew() const;
    Voyage* VoyageAt(int id) const;
    // Pays everything the voyage brought home and marks it collected; the crew copies for the bars.
    std::vector<std::shared_ptr<Actor>> PayVoyageRewards();
    bool collecting = false;
};
