#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Helpers;
class Image;
class PlayAnim;
class SaveLoad;
class SceneObject;
class Text;
class Town;

// The town screen: taxes, the quest board with its two side quests and the merchant of the town the party
// stands on. The state lives in the towns; the screen keeps only references.
class TownMenu : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<Helpers> helper;
    std::vector<Town*> townList;  // index = townID
    Town* currTown = nullptr;
    int questLimit = 2;  // side quests per town
    Ref<SceneObject> taxButton;
    Ref<SceneObject> questMenu;
    Ref<PlayAnim> goldGain;  // played on collecting taxes
    Ref<Text> townNameText;
    // One of each per side quest.
    std::vector<Ref<Text>> questInfos;
    std::vector<Ref<Image>> questImages;
    std::vector<Ref<Image>> questRewardImages;
    std::vector<Ref<Text>> questGoalAmts;
    std::vector<Ref<SceneObject>> questAcceptButtons;
    Ref<Text> gemText;
    Ref<SceneObject> merchantMenu;
    // One of each per merchant slot.
    std::vector<Ref<SceneObject>> itemParents;
    std::vector<Ref<Image>> itemImages;
    std::vector<Ref<Text>> itemPrices;
    std::vector<Ref<Text>> itemQuantity;
    std::vector<Ref<Text>> halfOffTexts;
    Ref<SceneObject> outOfStockText;
    Ref<Text> currGold;
    Ref<SceneObject> passiveActive;  // the merchant passive's marker

    // The story map's town tile: shows the town, frees it on the first visit, then its story steps.
    void OpenTownMenu(int currTownId);
    // The story steps of a visit.
    void CheckTuts();
    // Takes the town's taxes, once between two rolls of its side quests.
    void OnTownTaxesButton();
    // Shows the quest board with the current town's side quests.
    void OnTownQuestMenuButton();
    // Hands in a side quest that is ready and pays its reward.
    void TownQuestAcceptButton(int buttonIndex);
    // Rolls the current town's side quests anew for 2 gems.
    void RefreshQuestButton();
    // The gem text: white with more than 1 gem, else red.
    void RefreshGemText();
    // Shows the merchant with the current town's stock.
    void OpenMerchantMenu();
    // Fills the merchant slots from the current town's stock.
    void LoadAllMerchantItems();
    // Back from the quest board or the merchant to the town.
    void CloseSubMenus();
    // Buys one merchant slot whole.
    void PurchaseItemButton(int buttonId);
    // New side quests in every town (the daily update).
    void NewWeekNewTownQuests();
    // New merchant stock in every town (the daily update).
    void DailyMerchantRefresh();
    // The towns' kill quests count the monsters of a battle the party survived.
    void CountKills(const std::vector<int>& monsterIds);

    // The merchant's price of a slot: the goods' buy value times the quantity, halved in integer division with
    // the merchant passive.
    static int SlotPrice(int buyValue, int quantity, bool halfPrice);

private:
    // The quest's progress and target when it can be shown: a goal and reward that name a monster or item.
    bool QuestShowable(int k) const;
    bool QuestReady(int k) const;
    int Owned(int itemId) const;
    bool MerchantPassive() const;
};
